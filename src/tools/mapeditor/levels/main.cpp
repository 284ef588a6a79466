// The practice campaign's build steps:
//   tamblor-levels author FILE        writes the designed levels, each with the bot's killing throw of A, and
//                                     fails, leaving FILE as it was, when one of them is not fair, when a wind
//                                     hint is not true or when the campaign does not get harder as it goes;
//   tamblor-levels difficulty [FILE]  prints how hard each level is for a player and the rules of a rising
//                                     campaign that it breaks; FILE holds levels to try in place of the
//                                     campaign, one a line, as the campaign writes them (lines starting with
//                                     '#' are skipped), and only the levels are printed;
//   tamblor-levels thumbs FOLDER      writes "mapthumb-N.png" for each level of the shipped maps file.
#include "game/controller/ai_computer.hpp"
#include "game/generation/map_generator.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/numeric.hpp"
#include "platform/runtime.hpp"
#include "records/const.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "tools/mapeditor/campaign.hpp"
#include "tools/mapeditor/level_check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <optional>

namespace tamblor::mapeditor {
namespace {

std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

records::MapRecord recordOf(const DesignedLevel& level) {
    return records::MapRecord{level.content, level.wind, level.bg, {}};
}

/// Prints what the check of the level found. @return whether the level is fair
bool printFairness(std::size_t index, const DesignedLevel& level, const LevelCheck& check) {
    const double distance = std::abs(level.content.pos[1].x - level.content.pos[0].x);
    const bool settled =
        std::abs(check.restA.y - level.content.pos[0].y) <= 1 && std::abs(check.restB.y - level.content.pos[1].y) <= 1;
    const bool fair = settled && findsKill(check.fromA) && findsKill(check.fromB) && check.winForA &&
                      check.fromA.dataAction.curvePoints.size() >= 2;
    std::cout << "level " << index << ": width " << level.content.dataMap.mapWidth << ", distance " << distance
              << ", wind " << level.wind << ", kills A " << check.fromA.nbselection3 << ", B "
              << check.fromB.nbselection3 << (check.winForA ? "" : ", no player throw")
              << (settled ? "" : ", not settled") << (fair ? "" : "  UNFAIR") << "\n";
    return fair;
}

/// Prints whether the level's wind hint is true. @return whether it is
bool printWindText(std::size_t index, const DesignedLevel& level, const LevelDifficulty& measured) {
    const std::string untrue = level.textwind.empty() ? "" : windTextFault(level.textwind, measured.windFelt);
    if (!untrue.empty()) {
        std::cout << "level " << index << ": the wind hint is not true: " << untrue << "\n";
    }
    return untrue.empty();
}

/// How hard the level is: the share of the player's throws that miss.
double hardness(const LevelDifficulty& measured) {
    return 1 - measured.share();
}

/// One line of the difficulty table.
void printDifficulty(std::size_t index, const LevelDifficulty& measured) {
    const double felt = measured.windFelt;
    const char* way = felt > 0 ? "behind" : felt < 0 ? "against" : "calm";
    const auto degrees = [](double radians) { return std::lround(radians * 180 / std::numbers::pi); };
    std::cout << fmt::format("level {:2}: kills {:6.3f}%, powers {:2}, window {:.3f} rad, distance {:4}, wind {:+.1f} "
                             "{}, killing powers {:.2f}-{:.2f}, aims {}-{} degrees up\n",
                             index, 100 * measured.share(), measured.powersWithKill, measured.widestWindow,
                             measured.distance, felt, way, measured.softest, measured.hardest, degrees(measured.lowest),
                             degrees(measured.highest));
}

/// Prints the figures of each page and of the campaign, and what breaks the rules of a rising campaign.
/// @return the broken rules
std::vector<std::string> printRise(const std::vector<LevelDifficulty>& measured) {
    std::vector<double> hard;
    for (const LevelDifficulty& level : measured) {
        hard.push_back(hardness(level));
    }
    for (std::size_t from = 0; from < measured.size(); from += LEVELS_PER_PAGE) {
        const std::size_t to = std::min(measured.size(), from + LEVELS_PER_PAGE);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += measured[i].share();
        }
        std::cout << fmt::format("page {}: mean kills {:.3f}%, first level {:.3f}%\n", from / LEVELS_PER_PAGE,
                                 100 * sum / static_cast<double>(to - from), 100 * measured[from].share());
    }
    std::cout << fmt::format("rank correlation of level and difficulty: {:.3f}\n", riseOfDifficulty(hard));
    const std::vector<std::string> faults = difficultyFaults(hard);
    for (const std::string& fault : faults) {
        std::cout << "not rising: " << fault << "\n";
    }
    return faults;
}

std::vector<DesignedLevel> readDesigns(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw platform::Error("cannot read " + file);
    }
    std::vector<DesignedLevel> levels;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // "N=" first gives the level the looks of level N.
        int looks = static_cast<int>(levels.size());
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals < line.find('|')) {
            const auto [end, error] = std::from_chars(line.data(), line.data() + equals, looks);
            if (error != std::errc() || end != line.data() + equals || looks < 0) {
                throw platform::Error("not a level number before '=': " + line);
            }
            line.erase(0, equals + 1);
        }
        levels.push_back(designLevel(looks, line));
    }
    return levels;
}

/// Measures the campaign, or the levels of `file` and whether each is fair and its wind hint true.
int difficulty(const std::optional<std::string>& file) {
    const std::vector<DesignedLevel> levels = file ? readDesigns(*file) : designCampaign();
    std::vector<LevelDifficulty> measured;
    bool sound = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        measured.push_back(measureDifficulty(recordOf(levels[i])));
        printDifficulty(i, measured.back());
        if (file) {
            sound = printFairness(i, levels[i], checkLevel(recordOf(levels[i]))) && sound;
            sound = printWindText(i, levels[i], measured.back()) && sound;
        }
        std::cout.flush();
    }
    if (file) {
        return sound ? 0 : 1;
    }
    return printRise(measured).empty() ? 0 : 1;
}

int author(const std::string& file) {
    const std::vector<DesignedLevel> levels = designCampaign();
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<maps>\n";
    int unfair = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const DesignedLevel& level = levels[i];
        records::validateMapContent(level.content);
        const LevelCheck check = checkLevel(recordOf(level));
        const bool fair = printFairness(i, level, check);
        if (!fair) {
            ++unfair;
            continue;
        }
        std::string element = records::exportLevel(level.content, level.wind, check.fromA.dataAction.curvePoints);
        // The design's own tenths, as a designer writes them.
        const std::size_t windAt = element.find("<wind>");
        const std::size_t windEnd = element.find("</wind>", windAt);
        element.replace(windAt, windEnd - windAt, "<wind>" + platform::numberToText(level.wind));
        const std::string bg = "<bg>0</bg>";
        element.replace(element.find(bg), bg.size(), "<bg>" + std::to_string(level.bg) + "</bg>");
        if (!level.textwind.empty()) {
            element.insert(element.rfind("</map>"), "\t<textwind>" + escapeXml(level.textwind) + "</textwind>\n");
        }
        xml += element + "\n";
    }
    xml += "</maps>\n";
    // Measured after every check: the bot's draws among its throws, and with them the curves, follow the checks
    // alone, as they do when the shipped file is checked level by level.
    std::vector<LevelDifficulty> measured;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        measured.push_back(measureDifficulty(recordOf(levels[i])));
        printDifficulty(i, measured.back());
        if (!printWindText(i, levels[i], measured.back())) {
            ++unfair;
        }
    }
    if (!printRise(measured).empty()) {
        std::cerr << "the campaign does not get harder as it goes: " << file << " is not written\n";
        return 1;
    }
    if (unfair > 0) {
        // A file without its unfair levels would renumber the others: the old file stays.
        std::cerr << unfair << " unfair levels or untrue hints: " << file << " is not written\n";
        return 1;
    }
    std::ofstream out(file, std::ios::binary);
    out << xml;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

int thumbs(const std::string& folder) {
    const std::vector<records::LevelText> levels = records::readLevelFile(platform::Files::read("xml/maps.xml"));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const records::MapRecord record = records::readLevel(levels[i], static_cast<int>(i));
        makeThumbnail(record.content)->savePng(folder + "/mapthumb-" + std::to_string(i) + ".png");
    }
    std::cout << levels.size() << " thumbnails\n";
    return 0;
}

} // namespace
} // namespace tamblor::mapeditor

int main(int argc, char** argv) {
    using namespace tamblor;
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = ((command == "author" || command == "thumbs") && argc == 3) ||
                       (command == "difficulty" && (argc == 2 || argc == 3));
    if (!known) {
        std::cerr << "usage: tamblor-levels author FILE | difficulty [FILE] | thumbs FOLDER\n";
        return 2;
    }
    try {
        platform::Runtime runtime;
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        play::MapGenerator::init();
        if (command == "difficulty") {
            return mapeditor::difficulty(argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
        }
        return command == "author" ? mapeditor::author(argv[2]) : mapeditor::thumbs(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
