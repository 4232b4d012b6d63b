// The help page says what the program does: its worked examples, its colour table and its
// messages are read from the page here and held against the engine and the window's texts.
#include "engine/colourcode.h"
#include "engine/numbertext.h"
#include "engine/series.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vavavad::test {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so the tests notice it through their counts of rows, digits and
// messages.
std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A cell as a reader sees it: without tags, with its white space collapsed.
std::string plainText(const std::string& html) {
    // Tags go first, so that white space on both sides of a tag merges into one space: "<b>4</b>\n
    // <i>7</i>" becomes "4\n 7", then "4 7". Character entities are not decoded.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // A cell of nothing but white space has no first character, and substr would throw on npos,
    // hence the separate case.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

using Row = std::map<std::string, std::string>; // data-champ -> text

// The body rows of the page's table of that class, each as its named cells.
std::vector<Row> tableRows(const std::string& page, const std::string& tableClass) {
    std::smatch table;
    // The class must be the table tag's sole attribute. [\s\S] stands for any character because
    // "." does not match line ends, and the lazy *? stops at the first </tbody>, so a later table
    // is not swallowed.
    if (!std::regex_search(page, table,
                           std::regex("<table class=\"" + tableClass +
                                      "\">[\\s\\S]*?<tbody>([\\s\\S]*?)</tbody>"))) {
        return {};
    }
    // The regex iterators point into the string they search, so the matched text is copied to a
    // named string that outlives the loop; the same goes for the cells below.
    const std::string body = table[1];
    const std::regex rowPattern("<tr>([\\s\\S]*?)</tr>");
    // Cells without data-champ are passed over, so the page may hold columns that no test looks
    // at. In the row pattern above, only a bare <tr> counts as a row.
    const std::regex cellPattern("<t[dh][^>]*data-champ=\"(\\w+)\"[^>]*>([\\s\\S]*?)</t[dh]>");
    std::vector<Row> rows;
    for (auto r = std::sregex_iterator(body.begin(), body.end(), rowPattern);
         r != std::sregex_iterator(); ++r) {
        const std::string cells = (*r)[1];
        Row row;
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cellPattern);
             c != std::sregex_iterator(); ++c) {
            // If a row names the same field twice, the later cell replaces the earlier one.
            row[(*c)[1]] = plainText((*c)[2]);
        }
        rows.push_back(row);
    }
    return rows;
}

// GoogleTest builds a new fixture for each test, so each reads the page anew.
class HelpPage : public ::testing::Test {
protected:
    const std::string page = readFile(VAVAVAD_HELP_PAGE);
};

TEST_F(HelpPage, WorkedExamplesAreWhatTheEngineGives) {
    const std::vector<Row> rows = tableRows(page, "exemples");
    ASSERT_GE(rows.size(), 8u) << "no table of examples in " << VAVAVAD_HELP_PAGE;
    // The examples are typed under French settings, as the page says.
    const char separator = ',';
    std::set<std::string> series;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at("tape") + " " + row.at("serie"));
        ASSERT_EQ(row.size(), 6u);
        const double typed = TextToNumber(row.at("tape"), separator);
        ASSERT_TRUE(row.at("serie") == "E12" || row.at("serie") == "E24");
        series.insert(row.at("serie"));
        const TStandardValue standard =
            RoundToSeries(typed, row.at("serie") == "E12" ? seE12 : seE24);
        const TColourCode code = ColourCodeFor(standard, separator);

        EXPECT_EQ(row.at("valeur"), NumberToText(standard.Value, separator));
        EXPECT_EQ(row.at("chiffres"),
                  std::to_string(code.Digit1) + " " + std::to_string(code.Digit2));
        EXPECT_EQ(row.at("multiplicateur"), code.MultiplierText);
        EXPECT_EQ(row.at("anneaux"), std::string(code.Band1.Name) + ", " +
                                         std::string(code.Band2.Name) + ", " +
                                         std::string(code.MultiplierBand.Name));
    }
    EXPECT_EQ(series.size(), 2u) << "examples of both series";
}

// Every colour with its digit and its multiplier, each colour once, none left out.
TEST_F(HelpPage, ColourTableIsTheEnginesCode) {
    const std::vector<Row> rows = tableRows(page, "couleurs");
    std::set<std::string> colours;
    std::set<int> digits;
    std::set<std::string> multipliers;
    for (const Row& row : rows) {
        const std::string& colour = row.at("couleur");
        SCOPED_TRACE(colour);
        EXPECT_TRUE(colours.insert(colour).second) << "listed twice";
        const std::string& digit = row.at("chiffre");
        if (digit != "aucun") {
            ASSERT_EQ(digit.size(), 1u);
            const int d = digit[0] - '0';
            ASSERT_TRUE(d >= 0 && d <= 9);
            EXPECT_EQ(colour, DigitBands[static_cast<std::size_t>(d)].Name);
            digits.insert(d);
        }
        const std::string& multiplier = row.at("multiplicateur");
        if (multiplier != "aucun") {
            bool found = false;
            for (const TMultiplierRow& m : MultiplierBands) {
                const std::string text = "x" + NumberToText(m.Multiplier, ',');
                if (text == multiplier) {
                    EXPECT_EQ(colour, m.Band.Name);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << multiplier << " is no multiplier of the engine";
            multipliers.insert(multiplier);
        }
    }
    EXPECT_EQ(digits.size(), DigitBands.size());
    EXPECT_EQ(multipliers.size(), MultiplierBands.size());
}

// Each message the window can show is quoted on the page, word for word.
TEST_F(HelpPage, ExplainsEveryMessageOfTheWindow) {
    for (const std::string message : kWindowMessages) {
        EXPECT_NE(page.find("<th scope=\"row\" class=\"message\">" + message + "</th>"),
                  std::string::npos)
            << "the page does not explain \"" << message << "\"";
    }
}

} // namespace
} // namespace vavavad::test
