#!/usr/bin/env python3
"""Reads a release's bill of materials (scripts/sbom) as a consumer would:

    sbom_test.py SPDX VAVAVAD_VERSION QT_VERSION [LIBRARY...]

It must be an SPDX 2.3 tag-value document that describes Vavavad at VAVAVAD_VERSION, names
a Qt at QT_VERSION (the version the build used; for the Debian packages, one that starts
with it), and each LIBRARY (a word of its name, any case) with a version and a licence;
each file it lists must lie beside it with the checksums it gives, each document it refers
to likewise, and each element that a relationship names must be one it defines.
"""
import hashlib
import os
import re
import sys

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def digest(path, name):
    with open(path, "rb") as f:
        return hashlib.new(name, f.read()).hexdigest()


def parse(path):
    """The document's own lines (tag, value), the <text> values whole, and its elements:
    each package and file as a dict of tag to the list of its values."""
    header, elements, current = [], [], None
    with open(path, encoding="utf-8") as f:
        lines = iter(f.read().splitlines())
    for line in lines:
        tag, sep, value = line.partition(": ")
        if not sep:
            continue
        if value.startswith("<text>"):
            while "</text>" not in value:
                value += "\n" + next(lines)
        if tag in ("PackageName", "FileName"):
            current = {"kind": tag}
            elements.append(current)
        if current is None:
            header.append((tag, value))
        else:
            current.setdefault(tag, []).append(value)
    return dict(header), header, elements


def main(args):
    if len(args) < 3:
        sys.exit(__doc__)
    path, version, qt_version, libraries = args[0], args[1], args[2], args[3:]
    folder = os.path.dirname(os.path.abspath(path))
    head, header, elements = parse(path)
    if head.get("SPDXVersion") != "SPDX-2.3" or head.get("SPDXID") != "SPDXRef-DOCUMENT":
        fail(f"not an SPDX 2.3 document: {head.get('SPDXVersion')}")
    for tag in ("DocumentName", "DocumentNamespace", "Created", "Creator", "DataLicense"):
        if tag not in head:
            fail(f"no {tag}")

    packages = [e for e in elements if e["kind"] == "PackageName"]
    files = [e for e in elements if e["kind"] == "FileName"]
    first = lambda e, tag: e.get(tag, ["NOASSERTION"])[0]

    def named(word):
        return [p for p in packages if word.lower() in first(p, "PackageName").lower()]

    vavavad = [p for p in packages if first(p, "PackageName") == "Vavavad"]
    if not vavavad or first(vavavad[0], "PackageVersion") != version:
        fail(f"no package Vavavad at {version}")
    elif first(vavavad[0], "PackageLicenseConcluded") == "NOASSERTION":
        fail("Vavavad's licence is not given")
    qts = [p for p in packages if first(p, "PackageName") in ("qtbase", "qt6-base")]
    if not qts or any(not first(q, "PackageVersion").startswith(qt_version) for q in qts):
        fail(f"Qt is not named at {qt_version}: "
             f"{[first(q, 'PackageVersion') for q in qts]}")
    for library in libraries:
        found = named(library)
        if not found:
            fail(f"no library {library}")
        for p in found:
            for tag in ("PackageVersion", "PackageLicenseConcluded"):
                if first(p, tag) in ("NOASSERTION", "NONE", ""):
                    fail(f"{first(p, 'PackageName')} has no {tag}")
            print(f"{first(p, 'PackageName')} {first(p, 'PackageVersion')} "
                  f"({first(p, 'PackageLicenseConcluded')})")

    if not files:
        fail("no release file listed")
    for f in files:
        name = first(f, "FileName")
        on_disk = os.path.join(folder, name)
        if not os.path.isfile(on_disk):
            fail(f"{name} is not beside the document")
            continue
        sums = dict(v.split(": ", 1) for v in f.get("FileChecksum", []))
        for algorithm in ("SHA1", "SHA256"):
            if sums.get(algorithm) != digest(on_disk, algorithm.lower()):
                fail(f"{name}: its {algorithm} is not the one given")

    declared = {}
    for tag, value in header:
        if tag == "ExternalDocumentRef":
            ref, namespace, checksum = value.split(" ", 2)
            declared[ref] = checksum
    for ref, checksum in declared.items():
        algorithm, _, wanted = checksum.partition(": ")
        beside = [n for n in os.listdir(folder) if n.endswith(".spdx") and
                  os.path.join(folder, n) != os.path.abspath(path) and
                  digest(os.path.join(folder, n), algorithm.lower()) == wanted]
        if not beside:
            fail(f"no document beside it with the {algorithm} that {ref} gives")
    text = open(path, encoding="utf-8").read()
    for ref in set(re.findall(r"\b(DocumentRef-[A-Za-z0-9.-]+):", text)):
        if ref not in declared:
            fail(f"{ref} is used but not declared")
    ids = {v for e in elements for v in e.get("SPDXID", [])} | {"SPDXRef-DOCUMENT"}
    for relation in [v for e in elements for v in e.get("Relationship", [])] + \
            [v for t, v in header if t == "Relationship"]:
        for ident in (relation.split()[0], relation.split()[2]):
            if ident not in ids and not ident.startswith("DocumentRef-"):
                fail(f"the relationship \"{relation}\" names {ident}, which is not defined")

    if failures:
        return 1
    print(f"ok: {len(packages)} packages, {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
