#pragma once

#include <QFont>

namespace vavavad {

// Starts reading the desktop's font configuration (every configuration file and the list of
// installed fonts) on another thread, for the first font asked for. Called once, before the
// toolkit's application object exists: its own start, connecting to the display, then runs
// beside it on a second core. The first font made waits for it; a call where the platform
// has no such configuration does nothing.
void StartReadingFontConfiguration();

// The configuration read ahead, waited for: two loads at once would each do the whole work.
// Returns at once where none is being read. StartReadingFontConfiguration and this are
// fontconfig's where the toolkit finds its fonts through it (fonts_fontconfig.cpp), and do
// nothing elsewhere (fonts_none.cpp).
void waitForFontConfiguration();

// A font by face, character height in pixels (negative, as the layout gives it), bold and
// italic. Faces missing on the machine fall back to the nearest installed one.
QFont MakeFont(const char* family, int height, bool bold = false, bool italic = false);

} // namespace vavavad
