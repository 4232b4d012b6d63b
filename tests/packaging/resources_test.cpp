// Reads the Windows resources compiled from the configured Vavavad.rc (a .res file, named by
// VAVAVAD_RES_FILE; windows_resources_test.sh compiles it) the way Windows would find them in the
// .exe: the icon group MAINICON and its image, the version information and the manifest.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Resource types and ids are numbers or names; numbers are written "#N" as Windows does.
struct Resource {
    std::string type;
    std::string name;
    QByteArray data;
};

constexpr auto RtIcon = "#3";
constexpr auto RtGroupIcon = "#14";
constexpr auto RtVersion = "#16";
constexpr auto RtManifest = "#24";

// Little-endian reads that throw instead of running past the end of a truncated file.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(at_(at, 2)); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(at_(at, 4)); }
    quint8 u8(qsizetype at) const { return quint8(*at_(at, 1)); }

    // A zero-terminated UTF-16 text starting at `at`, as UTF-8; `at` is moved past the end.
    std::string text(qsizetype& at) const {
        QString result;
        for (quint16 unit = u16(at); unit != 0; unit = u16(at)) {
            result.append(QChar(unit));
            at += 2;
        }
        at += 2;
        return result.toStdString();
    }

    // A resource type or name: 0xFFFF followed by a number, or a zero-terminated name.
    std::string id(qsizetype& at) const {
        if (u16(at) == 0xFFFF) {
            const quint16 number = u16(at + 2);
            at += 4;
            return "#" + std::to_string(number);
        }
        return text(at);
    }

private:
    const char* at_(qsizetype at, qsizetype size) const {
        if (at < 0 || at + size > bytes_.size()) {
            throw std::runtime_error("read past the end of the resource data");
        }
        return bytes_.constData() + at;
    }

    const QByteArray& bytes_;
};

constexpr qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

std::vector<Resource> readResFile(const QByteArray& bytes) {
    const Reader in(bytes);
    std::vector<Resource> resources;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const quint32 dataSize = in.u32(at);
        const quint32 headerSize = in.u32(at + 4);
        qsizetype field = at + 8;
        Resource resource;
        resource.type = in.id(field);
        resource.name = in.id(field);
        if (at + qsizetype(headerSize) + qsizetype(dataSize) > bytes.size()) {
            throw std::runtime_error("resource runs past the end of the file");
        }
        resource.data = bytes.mid(at + headerSize, dataSize);
        // A .res starts with an empty entry of type 0 that only marks the format.
        if (resource.type != "#0") {
            resources.push_back(std::move(resource));
        }
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

// A block of the version information: key, value and child blocks, each 32-bit aligned.
struct VersionBlock {
    std::string key;
    QByteArray value;
    std::string text; // the value of a text block
    std::vector<VersionBlock> children;
};

VersionBlock readVersionBlock(const QByteArray& bytes, qsizetype start) {
    const Reader in(bytes);
    const quint16 length = in.u16(start);
    const quint16 valueLength = in.u16(start + 2);
    const bool isText = in.u16(start + 4) == 1;
    VersionBlock block;
    qsizetype at = start + 6;
    block.key = in.text(at);
    at = align4(at);
    if (isText) {
        qsizetype textAt = at;
        if (valueLength > 0) {
            block.text = in.text(textAt);
        }
        at += 2 * valueLength;
    } else {
        block.value = bytes.mid(at, valueLength);
        at += valueLength;
    }
    for (at = align4(at); at < start + length;) {
        const quint16 childLength = in.u16(at);
        if (childLength == 0) {
            throw std::runtime_error("version block of length 0");
        }
        block.children.push_back(readVersionBlock(bytes, at));
        at = align4(at + childLength);
    }
    return block;
}

class WindowsResources : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* path = std::getenv("VAVAVAD_RES_FILE");
        ASSERT_NE(path, nullptr) << "VAVAVAD_RES_FILE names the compiled .res file";
        QFile file(QString::fromLocal8Bit(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        resources_ = readResFile(file.readAll());
    }

    static std::vector<Resource> ofType(const char* type) {
        std::vector<Resource> found;
        for (const Resource& resource : resources_) {
            if (resource.type == type) {
                found.push_back(resource);
            }
        }
        return found;
    }

    static inline std::vector<Resource> resources_;
};

TEST_F(WindowsResources, MainIconIsOneOpaque24Bit32x32Image) {
    const auto groups = ofType(RtGroupIcon);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "MAINICON");

    // The group directory: reserved, type 1 (icon), count, then one 14-byte entry per image.
    const Reader group(groups[0].data);
    ASSERT_EQ(groups[0].data.size(), 6 + 14);
    EXPECT_EQ(group.u16(2), 1);
    ASSERT_EQ(group.u16(4), 1) << "images in the group";
    EXPECT_EQ(group.u8(6), 32) << "width";
    EXPECT_EQ(group.u8(7), 32) << "height";
    EXPECT_EQ(group.u8(8), 0) << "palette size";
    EXPECT_EQ(group.u16(10), 1) << "planes";
    EXPECT_EQ(group.u16(12), 24) << "bits per pixel";
    const quint32 imageSize = group.u32(14);
    const std::string imageName = "#" + std::to_string(group.u16(18));

    const auto images = ofType(RtIcon);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(images[0].name, imageName) << "the group names its image";
    const QByteArray& image = images[0].data;
    EXPECT_EQ(quint32(image.size()), imageSize);

    // The image itself: a bitmap header whose height counts the colour rows and the mask rows,
    // 32 rows of 32 BGR pixels, then the AND mask, whose set bits would be transparent.
    const Reader bitmap(image);
    EXPECT_EQ(bitmap.u32(0), 40u) << "header size";
    EXPECT_EQ(bitmap.u32(4), 32u) << "width";
    EXPECT_EQ(bitmap.u32(8), 64u) << "height of colour and mask together";
    EXPECT_EQ(bitmap.u16(12), 1) << "planes";
    EXPECT_EQ(bitmap.u16(14), 24) << "bits per pixel";
    EXPECT_EQ(bitmap.u32(16), 0u) << "compression";
    constexpr qsizetype ColourBytes = 32 * 32 * 3;
    constexpr qsizetype MaskBytes = 32 * 4;
    ASSERT_EQ(image.size(), 40 + ColourBytes + MaskBytes);
    EXPECT_EQ(image.mid(40 + ColourBytes), QByteArray(MaskBytes, '\0')) << "every pixel opaque";

    // A picture that failed to render comes out as one flat colour.
    QSet<QByteArray> colours;
    for (qsizetype pixel = 40; pixel < 40 + ColourBytes; pixel += 3) {
        colours.insert(image.mid(pixel, 3));
    }
    EXPECT_GT(colours.size(), 2) << "the icon shows a picture";
}

TEST_F(WindowsResources, VersionInformationOf1000ForAWindowsApplication) {
    const auto versions = ofType(RtVersion);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].name, "#1");
    const VersionBlock root = readVersionBlock(versions[0].data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");

    // VS_FIXEDFILEINFO
    ASSERT_EQ(root.value.size(), 52);
    const Reader fixed(root.value);
    EXPECT_EQ(fixed.u32(0), 0xFEEF04BDu) << "signature";
    EXPECT_EQ(fixed.u32(8), 0x00010000u) << "file version 1.0";
    EXPECT_EQ(fixed.u32(12), 0x00000000u) << "file version .0.0";
    EXPECT_EQ(fixed.u32(16), 0x00010000u) << "product version 1.0";
    EXPECT_EQ(fixed.u32(20), 0x00000000u) << "product version .0.0";
    EXPECT_EQ(fixed.u32(24), 0x3Fu) << "flags mask";
    EXPECT_EQ(fixed.u32(28), 0u) << "flags";
    EXPECT_EQ(fixed.u32(32), 0x4u) << "OS: VOS__WINDOWS32";
    EXPECT_EQ(fixed.u32(36), 0x1u) << "file type: VFT_APP";
    EXPECT_EQ(fixed.u32(40), 0u) << "file subtype";

    ASSERT_EQ(root.children.size(), 2u) << "StringFileInfo and VarFileInfo";
    const VersionBlock& stringInfo = root.children[0];
    ASSERT_EQ(stringInfo.key, "StringFileInfo");
    ASSERT_EQ(stringInfo.children.size(), 1u) << "one string table";
    const VersionBlock& table = stringInfo.children[0];
    EXPECT_EQ(table.key, "040904E4");

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"FileVersion", "1.0.0.0"},           {"ProductVersion", "1.0.0.0"},
        {"ProgramID", "org.vavavad.Vavavad"}, {"FileDescription", "Vavavad"},
        {"ProductName", "Vavavad"},
    };
    std::vector<std::pair<std::string, std::string>> entries;
    for (const VersionBlock& entry : table.children) {
        entries.emplace_back(entry.key, entry.text);
    }
    EXPECT_EQ(entries, expected);

    const VersionBlock& varInfo = root.children[1];
    ASSERT_EQ(varInfo.key, "VarFileInfo");
    ASSERT_EQ(varInfo.children.size(), 1u);
    EXPECT_EQ(varInfo.children[0].key, "Translation");
    ASSERT_EQ(varInfo.children[0].value.size(), 4);
    const Reader translation(varInfo.children[0].value);
    EXPECT_EQ(translation.u16(0), 0x0409) << "US English";
    EXPECT_EQ(translation.u16(2), 1252) << "code page";
}

TEST_F(WindowsResources, ManifestAsksForCommonControls6AsInvokerOnVistaTo10WithoutDpiAwareness) {
    const auto manifests = ofType(RtManifest);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0].name, "#1") << "CREATEPROCESS_MANIFEST_RESOURCE_ID";

    // Every element with its parent's name and its attributes, namespaces left aside.
    using Attributes = std::map<std::string, std::string>;
    struct Element {
        std::string parent;
        std::string name;
        Attributes attributes;
    };
    std::vector<Element> elements;
    std::vector<std::string> path;
    QXmlStreamReader xml(manifests[0].data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Element element{
                path.empty() ? "" : path.back(), xml.name().toString().toStdString(), {}};
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                element.attributes[attribute.name().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            }
            path.push_back(element.name);
            elements.push_back(std::move(element));
        } else if (xml.isEndElement()) {
            path.pop_back();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    auto find = [&](const std::string& parent, const std::string& name) {
        std::vector<Attributes> found;
        for (const Element& element : elements) {
            if (element.parent == parent && element.name == name) {
                found.push_back(element.attributes);
            }
        }
        return found;
    };

    const std::vector<Attributes> commonControls6 = {{
        {"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        {"processorArchitecture", "*"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"},
    }};
    EXPECT_EQ(find("dependentAssembly", "assemblyIdentity"), commonControls6);

    const std::vector<Attributes> asInvoker = {{{"level", "asInvoker"}, {"uiAccess", "false"}}};
    EXPECT_EQ(find("requestedPrivileges", "requestedExecutionLevel"), asInvoker);

    std::set<std::string> systems;
    for (Attributes& os : find("application", "supportedOS")) {
        systems.insert(QString::fromStdString(os["Id"]).toLower().toStdString());
    }
    const std::set<std::string> vistaTo10 = {
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}", // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10 and 11
    };
    EXPECT_EQ(systems, vistaTo10);

    // The window is laid out at 96 dpi and left to the desktop to scale: dpiAware and
    // dpiAwareness would each tell Windows that the program scales itself.
    for (const Element& element : elements) {
        EXPECT_NE(element.name.rfind("dpiAware", 0), 0u) << element.name << " is declared";
    }
}

} // namespace
