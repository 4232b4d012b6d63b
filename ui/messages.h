#pragma once

// The messages the window shows, in its users' French, as UTF-8. They are written once,
// here: the window shows them (Unit1.cpp), and the help page quotes each of them word for
// word (tests/packaging/help_page_test.cpp holds the page to that). A new message belongs
// here and in kWindowMessages, and on the help page.
//
// Plain C++: the help page's check reads them without the toolkit.

namespace vavavad {

// The typed text is no number.
inline constexpr char kInvalidValue[] = "Valeur non valide !";
// The typed number is below the smallest value of the series, or above the largest.
inline constexpr char kBelowRange[] = "La valeur doit être supérieure à 1 Ohm !";
inline constexpr char kAboveRange[] = "La valeur doit être inférieure à 100 MégaOhms !";
// The help page could not be opened: no browser could be started.
inline constexpr char kHelpNotOpened[] = "Impossible de lancer InternetExplorer.";

inline constexpr const char* kWindowMessages[] = {kInvalidValue, kBelowRange, kAboveRange,
                                                  kHelpNotOpened};

} // namespace vavavad
