/*
 * Asks Qt for the folder afresh on each call.
 */
#include "workingfolder.h"

#include <QDir>

namespace vavavad {

QString GetCurrentDir() {
    // Qt gives slashes even on Windows.
    return QDir::toNativeSeparators(QDir::currentPath());
}

} // namespace vavavad
