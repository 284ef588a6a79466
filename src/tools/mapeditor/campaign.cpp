/*
 * Turns the designer's level lines into map content, judges whether a campaign grows harder,
 * checks that a hint agrees with the wind, and draws thumbnails. A line is split into fields, and
 * each word of its skyline becomes a column; the columns are laid from left to right while models,
 * bushes and standing places are assigned. A line with a wrong number of fields, or without a
 * number where one is due, throws. The difficulty and hint checks return their findings as text
 * instead, and take plain numbers, so they do not depend on how those were measured.
 */
#include "tools/mapeditor/campaign.hpp"

#include "game/generation/map_generator.hpp"
#include "game/generation/map_models.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/strings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace tamblor::mapeditor {
namespace {

/// One level, as the designer wrote it: "wind|bg|textwind|skyline". The skyline lists its entries from left to
/// right: "T<w>/<h>" a tower, "H<w>" a gap. A tower may carry "A" or "B" (a monkey stands there) and girders
/// "g<y>:<an>,<y>:<an>" (the lower first).
///
/// Page by page: distance in calm air; wind, up to a near gale against the player; walls to throw over; towers
/// of very different heights; girders that cannot be dug and hollow towers. Each page brings its idea in on top
/// of the wind and the distance of the page before, and the levels were chosen, by `tamblor-levels difficulty`,
/// so that each is harder than the one before it on its page and each page harder than the page before.
// A level longer than a line goes on in the next literal; the entries are the lines that end in a comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr const char* LEVELS[] = {
    // Distance, in calm air.
    "0|0||T60/160A H60 T50/145 H55 T55/150 H50 T45/140 H55 T60/170B",
    "0|1||T55/175A H60 T60/175 H55 T60/195 T50/180 H45 T55/150B T65/160",
    "0|0||T55/200A H60 T50/180 H45 T55/200 H45 T60/160 H55 T65/155 T50/175 H50 T60/165B T45/140",
    "0|1||T45/185B H50 T45/150 T55/165 H50 T65/195 H45 T45/190 H50 T45/145A",
    "0|0||T55/155B H60 T65/165 H55 T45/175 H45 T45/170 H55 T65/160A",
    "0|1||T50/140 T55/160A H45 T45/145 H50 T60/155 T65/190 T60/200 T60/200 H45 T65/150 H60 T60/185B",
    "0|0||T60/140 T45/200B H55 T45/140 H50 T45/175 H60 T45/180 H55 T45/155 H55 T55/140 T50/140 H45 T65/170A",
    "0|1||T55/170 T50/150A H60 T65/190 H60 T50/175 H60 T60/150 H55 T65/155 H55 T60/145 H45 T45/195B",
    "0|0||T45/160A H50 T50/205 T65/200 H50 T50/165 H45 T45/190 H50 T65/170 T65/190 H60 T45/170B",
    "0|1||T50/170 T65/165A H60 T60/165 H50 T45/205 H60 T45/170 H60 T65/200 H60 T50/140B",
    // Wind, from a breeze to a near gale.
    "-0.1|0|Mind the wind: the gauge at the top shows where it blows and how hard.|T55/180A H50 T50/145 T65/160 "
    "H55 T50/160 H45 T45/190 T55/170 H45 T50/180 H45 T60/165B T60/165",
    "0.2|1||T45/140B H55 T65/160 H55 T60/170 H55 T55/185 H60 T55/160 H60 T60/140A",
    "0.4|0|The wind is at your back: throw a little softer.|T60/160 T65/150A H55 T60/165 H50 T60/205 H60 T50/190 "
    "H45 T55/160B T55/155",
    "-0.5|1||T65/150B H45 T50/195 T55/155 T45/190 H60 T60/170 H60 T60/150 H45 T60/140A",
    "-0.3|0||T60/175A H60 T65/165 H60 T55/175 H55 T50/150 H60 T45/165 H45 T65/160 H50 T60/165B T65/165",
    "0.4|1||T60/140B H45 T55/200 H55 T45/185 T45/160 H50 T45/150A T60/175 T55/170",
    "0.4|0||T65/160 T45/150B H50 T45/160 H55 T45/190 H60 T60/140 H60 T50/140 T50/165 H50 T55/195 T45/160 H45 "
    "T60/195A T65/140",
    "-0.5|1||T45/150A H60 T45/195 H50 T60/160 H60 T50/205 T60/200 H50 T60/185 H45 T50/175B",
    "-0.7|0||T50/160 T55/160A H50 T65/200 H55 T65/185 H50 T60/140 T50/195 H55 T65/180B",
    "0.9|1|A gale blows against you: throw hard, and not too high.|T55/140B H60 T65/175 H55 T60/200 H45 T45/150A "
    "T60/175 "
    "T60/145",
    // Walls.
    "-0.2|0||T55/165A H60 T65/155 H60 T60/170 T55/195 H50 T45/195 T55/250 H60 T50/200B T60/170",
    "0|1||T55/200A H50 T55/270 H45 T50/160 T50/175 T50/190 H60 T45/190 H45 T65/175B",
    "-0.3|0||T55/145 T60/160A H55 T60/230 H45 T60/200 H50 T55/140 H55 T55/155B T45/175",
    "0.2|1||T55/185B H55 T60/290 H55 T60/240 H50 T60/195A T50/140 T60/160",
    "0.4|0||T50/200A H45 T50/270 H60 T65/195 T60/195 H60 T60/145 H45 T65/145 H50 T50/145B",
    "-0.3|1||T55/145 T55/160A H50 T50/150 H45 T50/260 T65/290 H45 T50/195 T50/145 H55 T60/160B",
    "0.3|0||T50/140A H55 T45/185 T50/260 H55 T65/165 H55 T45/180 H55 T55/160 H50 T55/240 H55 T55/175 H60 T45/145B",
    "-0.1|1||T50/185B H55 T60/230 H55 T65/160 H55 T65/175 H45 T55/150 H60 T50/160 T65/175 H50 T45/170 H60 T55/165 "
    "T65/180A",
    "0.4|0||T65/170B H45 T55/180 H45 T55/180 H50 T60/280 H50 T55/195A T55/170",
    "-0.9|1||T60/140 T45/175A H55 T45/230 T55/170 H55 T60/140 T55/195 H50 T65/140B T50/145",
    // Height.
    "-0.3|0||T65/175 T60/205A H45 T60/255 T45/190 H45 T65/200 H45 T65/230 H45 T60/220 H55 T45/150B",
    "0.2|1||T45/150 T60/140B H50 T55/180 H45 T50/180 H60 T65/220 H55 T50/225 H50 T45/180 H50 T60/195 H50 T50/210 "
    "T50/190A",
    "0|0||T55/175 T60/145B H60 T60/150 H55 T55/185 H55 T45/205 H45 T55/210 H60 T55/250 H50 T65/195 H55 T50/255 H55 "
    "T55/200A",
    "0.5|1||T45/140A H60 T65/245 H60 T60/175 H60 T60/190B T50/150 T65/150",
    "-0.5|0||T45/145A H45 T45/140 H45 T65/235 H50 T45/160 H55 T45/180 H45 T55/250 H60 T65/200B T60/150",
    "-0.3|1||T55/170 T55/140B H45 T45/235 H50 T50/180 T55/215 H60 T55/175 H45 T55/235 T55/220 H50 T55/220 H45 "
    "T45/205A T65/165",
    "0.2|0||T60/205B H55 T50/255 H50 T60/210 T55/175 H45 T55/235 H50 T45/225 H45 T50/240 H60 T45/150A",
    "0|1||T65/140A H45 T65/230 H60 T65/170 H60 T55/165 H60 T45/180 T50/225 H45 T50/180 H45 T55/225 H45 T55/240 H50 "
    "T60/190B T60/165",
    "0.5|0||T65/140 T55/200A H60 T60/245 H45 T55/245 H50 T55/145B T60/150",
    "-0.8|1||T65/140A H45 T55/210 H60 T55/225 H55 T55/175 T65/205B T60/150",
    // Girders and hollow towers.
    "-0.3|0||T65/145 T50/160B H60 T55/290g30:0.1 H50 T60/205 H50 T45/250g182:0,75:0 H60 T65/170A",
    "-0.1|1||T50/145 T55/165A H50 T55/165 T55/190 H60 T60/285g201:0,85:0 H60 T55/155 H55 T55/165 H45 "
    "T60/310g174:0.1,77:0.1 H50 T60/190B",
    "-0.1|0||T50/150A H45 T65/285g30:0 H45 T50/150 H45 T65/260g35:-0.2 H45 T50/190 H45 T60/195 H55 T65/190 H60 "
    "T60/160B",
    "-0.2|1||T60/150B H60 T50/290g38:0.15 H45 T55/185 H60 T60/185 H45 T45/200 H60 T45/155 H50 T65/140 H50 "
    "T60/295g186:0.1,61:0.1 H45 T55/145A",
    "-0.4|0||T55/165B H45 T65/250g180:-0.1,82:-0.1 H50 T55/205 H50 T55/245g162:-0.1,55:-0.1 H45 T60/145 H50 "
    "T55/175 H50 T65/155A",
    "-0.7|1||T50/140B H50 T65/205 H55 T45/285g24:0 T45/185 H50 T65/165 H60 T55/200A T65/165",
    "-0.5|0||T50/155B H60 T50/280g23:-0.1 H55 T55/270g170:0.1,56:0.1 H55 T65/155 H50 T55/185 H45 T45/190A T45/150",
    "0.9|1||T65/165 T45/145A H55 T60/285g206:0.1,85:0.1 T55/185 H50 T55/255g214:0,86:0 H45 T55/170 H45 T65/170B",
    "0.7|0||T55/190B H55 T55/195 T65/260g200:-0.05,82:-0.05 T50/180 H55 T45/250g173:0,66:0 H55 T55/145A T55/160",
    "0.9|1||T60/140 T65/140B H60 T55/180 H45 T60/185 T55/265g37:0 H60 T55/270g31:0.1 H55 T65/150A T60/170",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

struct Column {
    // Moved into the skyline after `design` has added the model and the bushes.
    records::MapEntry entry;
    char stands = 0; ///< 'A', 'B' or 0.
};

/// The number that starts at `at`, which moves past it.
template <class Number>
Number readNumber(std::string_view text, std::size_t& at) {
    Number value = 0;
    // Reads as far as the characters form a number. In "T60/160A", starting at 1, it gives 60 and
    // leaves `at` at 3, on the slash. A number too large for the type ends in the same error as a
    // missing one.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) {
        throw platform::Error(fmt::format("a level's skyline has no number at {}: {}", at, text));
    }
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

// The word must not be empty: its first letter is read without a test, and `design` passes over
// empty words. A word that does not start with "H" is read as a tower.
Column readColumn(std::string_view word) {
    Column column;
    std::size_t at = 1;
    column.entry.width = readNumber<int>(word, at);
    if (word[0] == 'H') {
        column.entry.type = records::MapEntry::Type::Hole;
        return column;
    }
    column.entry.type = records::MapEntry::Type::Tower;
    ++at; // '/'
    column.entry.height = readNumber<int>(word, at);
    while (at < word.size()) {
        const char key = word[at++];
        if (key == 'A' || key == 'B') {
            column.stands = key;
        } else if (key == 'g') {
            // Each turn reads one "y:angle" pair, and the test at the end consumes the character
            // after it. "g201:0,85:0" gives girders at 201 and 85, both with angle 0. The letter
            // of a monkey must come before the "g", because the character that ends the list is
            // consumed as well.
            do {
                records::Girder girder;
                girder.y = readNumber<double>(word, at);
                ++at; // ':'
                girder.angle = readNumber<double>(word, at);
                column.entry.girders.push_back(girder);
            } while (at < word.size() && word[at++] == ',');
        }
    }
    return column;
}

/// A bush of the models that fit that end of the roof, placed as the generator places them.
std::optional<records::Bush> bushFor(bool left, int width, int pick) {
    const auto& bushes = play::mapModels().bushes;
    // A roof of 45 or less stays bare, so of the widths in the table, 50 is the first that can
    // carry a bush.
    if (bushes.empty() || width <= 45) {
        return std::nullopt;
    }
    // Starts at `pick` and goes once round the list until a bush fits the side, so the same pick
    // gives the same bush each time. With 5 models and a pick of 7 the order is 2, 3, 4, 0, 1. The
    // pick must not be negative, because it is converted to an unsigned number.
    for (std::size_t tries = 0; tries < bushes.size(); ++tries) {
        const int index = static_cast<int>((static_cast<std::size_t>(pick) + tries) % bushes.size());
        const play::MapItem& bush = bushes[static_cast<std::size_t>(index)];
        if (left ? bush.leftside : bush.rightside) {
            const int margin = bush.marginsides[0];
            const int anchorX = static_cast<int>(bush.offset.x);
            // Puts the bush's anchor `margin` away from its end of the roof, and level with the
            // roof. For a width of 60, a margin of 8 and an anchor at 5, the left bush starts at 3
            // and the right one at 47, so the anchors lie at 8 and 52.
            return records::Bush{index, left ? margin - anchorX : width - anchorX - margin,
                                 -static_cast<int>(bush.offset.y)};
        }
    }
    return std::nullopt;
}

DesignedLevel design(int level, std::string_view line) {
    const std::vector<std::string> fields = platform::split(line, "|");
    // An empty hint still needs its two bars, as in "0|0||T60/160A", and a hint cannot contain a
    // bar itself.
    if (fields.size() != 4) {
        throw platform::Error(fmt::format("level {} has {} fields", level, fields.size()));
    }
    DesignedLevel designed;
    designed.wind = platform::parseNumber(fields[0]);
    designed.bg = fields[1] == "1" ? 1 : 0;
    designed.textwind = fields[2];

    records::Skyline& skyline = designed.content.dataMap;
    // `x` is the left edge of the column in hand and becomes the map's width at the end. `towers`
    // leaves the gaps out, so the looks depend on the towers alone. The first level of the table
    // comes to a width of 490.
    int x = 0;
    int towers = 0;
    for (const std::string& word : platform::split(fields[3], " ")) {
        // Two spaces in a row give an empty word, which is no column.
        if (word.empty()) {
            continue;
        }
        Column column = readColumn(word);
        records::MapEntry& entry = column.entry;
        if (entry.isTower()) {
            // Looks run through the three models, shifted on every level, so that neighbours differ.
            entry.model = (level * 2 + towers) % records::MapFormat::TOWER_MODELS;
            // Towers with girders get no bush, and neither does any tower whose level and tower
            // numbers add up to 2 modulo 3. On level 0 those are towers 2, 5, 8 and so on.
            if (entry.girders.empty() && (level + towers) % 3 != 2) {
                const int pick = level * 3 + towers * 7;
                // The same sum decides the sides: an even one allows a left bush, and one that is
                // not 1 modulo 4 allows a right bush. On level 0, tower 0 may have both, tower 1
                // has none and tower 3 may have only the right one. Nothing here is random, so a
                // level looks the same each time it is designed.
                entry.bushLeft = (towers + level) % 2 == 0 ? bushFor(true, entry.width, pick) : std::nullopt;
                entry.bushRight = (towers + level) % 4 != 1 ? bushFor(false, entry.width, pick + 1) : std::nullopt;
            }
            ++towers;
        }
        if (column.stands != 0) {
            // The middle of the roof, with y growing downwards, so that a higher tower gives a
            // smaller y. On the first level "T60/160A" stands at x 0 and gives (30, 259).
            const platform::Point point{x + entry.width / 2.0, 419 - entry.height};
            // The slot follows the letter and not the side: A fills slot 0 even where it stands to
            // the right of B. A letter given twice keeps the later tower.
            designed.content.pos[column.stands == 'A' ? 0 : 1] = point;
        }
        // Gaps move the edge on as towers do.
        x += entry.width;
        // Moved last, because the steps above still read the entry.
        skyline.mapdesc.push_back(std::move(entry));
    }
    skyline.mapWidth = x;
    return designed;
}

/// Whether `text` holds `phrase` as whole words.
bool says(std::string_view text, std::string_view phrase) {
    // The cast is needed because `isalpha` is undefined for negative values, which a plain `char`
    // may hold.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // The search goes on one character after a find that was only part of a word. In "slightly
    // light" the first find fails on the "s" before it, and the second one counts.
    for (std::size_t at = text.find(phrase); at != std::string_view::npos; at = text.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        // Only letters join words, so a comma, a digit or either end of the text is a boundary.
        // "gales" does not say "gale".
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) {
            return true;
        }
    }
    return false;
}

bool saysAny(std::string_view text, std::initializer_list<std::string_view> phrases) {
    return std::ranges::any_of(phrases, [text](std::string_view phrase) { return says(text, phrase); });
}

// A strength between this and `STRONG_WIND` fits neither the light words nor the strong ones.
constexpr double LIGHT_WIND = 0.3;  ///< The most that a hint may call light.
constexpr double STRONG_WIND = 0.6; ///< The least that a hint may call strong.
constexpr double GALE = 0.8;        ///< The least that a hint may call a gale.

} // namespace

// Gives other code the same reading for a line from outside the table. The number steers the
// models and bushes, and is named in the error about fields.
DesignedLevel designLevel(int level, std::string_view line) {
    return design(level, line);
}

std::vector<DesignedLevel> designCampaign() {
    std::vector<DesignedLevel> levels;
    // Levels count from 0, and their order in the table is the order of the campaign.
    int index = 0;
    for (const char* line : LEVELS) {
        levels.push_back(design(index++, line));
    }
    return levels;
}

// The rank correlation between a level's place and its hardness: 1 when each level is harder than
// the one before, -1 when each is easier. It looks at the order only, so one very hard level
// weighs no more than its rank. Fewer than two levels give 0.
double riseOfDifficulty(const std::vector<double>& hardness) {
    const std::size_t n = hardness.size();
    if (n < 2) {
        return 0;
    }
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = i;
    }
    // Sorts the level numbers by hardness and leaves the values in place, since `rank` has to be
    // filled by level.
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return hardness[a] < hardness[b]; });
    std::vector<double> rank(n);
    // Each turn takes one run of equal values, from `from` up to but not including `to`.
    for (std::size_t from = 0; from < n;) {
        std::size_t to = from + 1;
        while (to < n && hardness[order[to]] == hardness[order[from]]) {
            ++to;
        }
        for (std::size_t i = from; i < to; ++i) {
            // Equal levels share the mean of the ranks they fill. For {2, 5, 5, 9} the two fives
            // fill ranks 1 and 2, so each gets (1 + 3 - 1) / 2 = 1.5, and the order in which the
            // sort left them does not matter.
            rank[order[i]] = (static_cast<double>(from + to) - 1) / 2;
        }
        from = to;
    }
    // Both lists have this mean: the places are 0 to n - 1, and sharing ranks among equals does
    // not change their sum.
    const double mean = (static_cast<double>(n) - 1) / 2;
    double together = 0;
    double spreadLevel = 0;
    double spreadRank = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double level = static_cast<double>(i) - mean;
        const double r = rank[i] - mean;
        together += level * r;
        spreadLevel += level * level;
        spreadRank += r * r;
    }
    // For {2, 5, 5, 9} this is 4.5 / sqrt(5 * 4.5), about 0.95. When all levels are equal the
    // ranks have no spread, and 0 is returned in place of a division by zero.
    return spreadRank > 0 ? together / std::sqrt(spreadLevel * spreadRank) : 0;
}

// An empty result means that the order holds. The checks do not stop at the first fault, so one
// run lists them all.
std::vector<std::string> difficultyFaults(const std::vector<double>& hardness) {
    std::vector<std::string> faults;
    const int levels = static_cast<int>(hardness.size());
    if (levels == 0) {
        return {"no levels"};
    }
    // The last page may be short, so its sum is divided by the levels it really has.
    const auto mean = [&](int page) {
        const int from = page * LEVELS_PER_PAGE;
        const int to = std::min(levels, from + LEVELS_PER_PAGE);
        double sum = 0;
        for (int i = from; i < to; ++i) {
            sum += hardness[static_cast<std::size_t>(i)];
        }
        return sum / (to - from);
    };
    // Rounds up, so that a last page only partly filled is counted as well.
    const int pages = (levels + LEVELS_PER_PAGE - 1) / LEVELS_PER_PAGE;
    for (int page = 1; page < pages; ++page) {
        // Equal is a fault too: the mean has to rise strictly from each page to the next.
        if (mean(page) <= mean(page - 1)) {
            faults.push_back(fmt::format("page {} is not harder on average than page {}", page, page - 1));
        }
        // The opening levels of neighbouring pages are compared besides the means, since a high
        // mean could hide an easy opening.
        const double first = hardness[static_cast<std::size_t>(page * LEVELS_PER_PAGE)];
        if (first <= hardness[static_cast<std::size_t>((page - 1) * LEVELS_PER_PAGE)]) {
            faults.push_back(fmt::format("level {} is not harder than level {}", page * LEVELS_PER_PAGE,
                                         (page - 1) * LEVELS_PER_PAGE));
        }
    }
    // Within a page a level may dip below the one before it, but the first level must be the
    // easiest of all and the last the hardest.
    for (int i = 1; i < levels; ++i) {
        if (hardness[static_cast<std::size_t>(i)] <= hardness.front()) {
            faults.push_back(fmt::format("level {} is not harder than level 0", i));
        }
        // The last level is not compared with itself. Its comparison with level 0 is made just
        // above, so that pair is reported once.
        if (i < levels - 1 && hardness[static_cast<std::size_t>(i)] >= hardness.back()) {
            faults.push_back(fmt::format("level {} is not easier than level {}", i, levels - 1));
        }
    }
    const double rise = riseOfDifficulty(hardness);
    // A single level has a rise of 0 by definition, which is no fault.
    if (levels > 1 && rise < LEAST_RISE) {
        faults.push_back(
            fmt::format("the levels rise with a rank correlation of {:.2f}, less than {:.2f}", rise, LEAST_RISE));
    }
    return faults;
}

// Returns an empty text when the hint fits. `windFelt` is signed from the player's side: below 0
// against, above 0 at the back. It is not the raw wind of the level, as the table has a wind of
// 0.9 with a hint that it blows against you.
std::string windTextFault(std::string_view hint, double windFelt) {
    // The phrases are in lower case, so the hint is brought to it before the search.
    const std::string text = platform::toLower(hint);
    const double strength = std::abs(windFelt);
    std::vector<std::string> faults;
    const bool against = saysAny(text, {"against you", "in your face", "headwind", "into the wind"});
    const bool behind = saysAny(text, {"behind you", "at your back", "tailwind", "with the wind"});
    // Written as a negation so that calm air is a fault too: a hint of a headwind needs a wind.
    if (against && !(windFelt < 0)) {
        faults.emplace_back("the wind is not against the player");
    }
    if (behind && !(windFelt > 0)) {
        faults.emplace_back("the wind is not at the player's back");
    }
    // Calm means exactly 0; the weakest wind makes the hint wrong.
    if (saysAny(text, {"calm", "no wind", "still air"}) && strength != 0) {
        faults.emplace_back("the air is not calm");
    }
    // Light needs some wind and includes its limit, so 0.3 passes while 0 and 0.4 do not.
    if (saysAny(text, {"light", "breeze", "gentle", "faint"}) && (strength == 0 || strength > LIGHT_WIND)) {
        faults.push_back(fmt::format("the wind is not light (at most {})", LIGHT_WIND));
    }
    if (saysAny(text, {"strong", "storm"}) && strength < STRONG_WIND) {
        faults.push_back(fmt::format("the wind is not strong (at least {})", STRONG_WIND));
    }
    if (saysAny(text, {"gale"}) && strength < GALE) {
        faults.push_back(fmt::format("the wind is no gale (at least {})", GALE));
    }
    std::string joined;
    for (const std::string& fault : faults) {
        // "A gale blows against you" with a felt wind of 0.5 gives two faults, joined as "the wind
        // is not against the player; the wind is no gale (at least 0.8)".
        joined += (joined.empty() ? "" : "; ") + fault;
    }
    return joined;
}

// The content is taken by value, so the generator works on a copy and the caller's level stays as
// it was.
std::shared_ptr<platform::Bitmap> makeThumbnail(records::MapContent content, int maxWidth, int maxHeight) {
    constexpr platform::Argb SKY = 0xFF27344F;
    constexpr int VISIBLE_ROWS =
        records::MapFormat::MAP_HEIGHT - static_cast<int>(records::MapFormat::MAP_PADDING_BOTTOM);
    constexpr int HEADROOM = 6;
    // Stays 0 when there is no tower, and the clamp below then settles the first row.
    double highest = 0;
    for (const records::MapEntry& entry : content.dataMap.mapdesc) {
        if (entry.isTower()) {
            highest = std::max(highest, entry.height);
        }
    }
    const platform::Bitmap& map = *play::MapGenerator::getBitmapData(content).bmpd;
    // The picture starts `HEADROOM` rows above the highest tower, to spend no room on empty sky.
    // On a map of 500 rows with 420 visible, a highest tower of 300 gives row 194 and leaves 226
    // rows. The upper limit keeps at least one row, so the division by `rows` below is defined.
    const int top =
        std::clamp(records::MapFormat::MAP_HEIGHT - static_cast<int>(highest) - HEADROOM, 0, VISIBLE_ROWS - 1);
    const int rows = VISIBLE_ROWS - top;
    // The smaller ratio makes the picture fit both limits in its own proportions. A map of 900 by
    // 226 in a box of 180 by 60 gets 0.2 and comes out at 180 by 45. A map smaller than the box is
    // enlarged.
    const double scale = std::min(static_cast<double>(maxWidth) / map.width(), static_cast<double>(maxHeight) / rows);
    const int width = std::max(1, static_cast<int>(std::floor(map.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::floor(rows * scale)));
    auto thumbnail = std::make_shared<platform::Bitmap>(width, height);
    // Each pixel is the mean of the map pixels that it covers, laid over the sky.
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = top + static_cast<int>(ty / scale);
        // At a scale of 0.2, row 1 covers map rows 5 to 9 below `top`. When the map is enlarged
        // both ends may fall on the same row, and the maximum still takes one, so that `count` is
        // never 0.
        const int y1 = std::max(y0 + 1, top + static_cast<int>((ty + 1) / scale));
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = static_cast<int>(tx / scale);
            const int x1 = std::max(x0 + 1, static_cast<int>((tx + 1) / scale));
            double sum[3] = {0, 0, 0};
            int count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const platform::Argb pixel = map.pixel(x, y);
                    const platform::Argb sky = SKY;
                    // Each map pixel is laid over the sky before the mean is taken. Averaging
                    // first would let the colour stored in transparent pixels show at the edges of
                    // the towers.
                    const double alpha = (pixel >> 24) / 255.0;
                    for (int c = 0; c < 3; ++c) {
                        // The shifts are 16, 8 and 0, for red, green and blue.
                        const int shift = 16 - 8 * c;
                        sum[c] += alpha * ((pixel >> shift) & 0xFF) + (1 - alpha) * ((sky >> shift) & 0xFF);
                    }
                    ++count;
                }
            }
            platform::Argb out = 0xFF000000;
            for (int c = 0; c < 3; ++c) {
                // A mean of values from 0 to 255 stays in that range when rounded, so no channel
                // spills into the next. The alpha is full from the start.
                out |= static_cast<platform::Argb>(std::lround(sum[c] / count)) << (16 - 8 * c);
            }
            thumbnail->setPixel(tx, ty, out);
        }
    }
    return thumbnail;
}

} // namespace tamblor::mapeditor
