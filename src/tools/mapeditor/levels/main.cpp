// The practice campaign's build steps:
//   tamblor-levels author FILE   writes the designed levels, each with the bot's killing throw of A, and fails
//                                when one of them is not fair, leaving FILE as it was;
//   tamblor-levels thumbs FOLDER writes "mapthumb-N.png" for each level of the shipped maps file.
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

#include <cmath>
#include <fstream>
#include <iostream>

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

int author(const std::string& file) {
    const std::vector<DesignedLevel> levels = designCampaign();
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<maps>\n";
    int unfair = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const DesignedLevel& level = levels[i];
        records::validateMapContent(level.content);
        records::MapRecord record{level.content, level.wind, level.bg, {}};
        const LevelCheck check = checkLevel(record);
        const double distance = std::abs(level.content.pos[1].x - level.content.pos[0].x);
        const bool settled = std::abs(check.restA.y - level.content.pos[0].y) <= 1 &&
                             std::abs(check.restB.y - level.content.pos[1].y) <= 1;
        const bool fair = settled && findsKill(check.fromA) && findsKill(check.fromB) && check.winForA &&
                          check.fromA.dataAction.curvePoints.size() >= 2;
        std::cout << "level " << i << ": width " << level.content.dataMap.mapWidth << ", distance " << distance
                  << ", wind " << level.wind << ", kills A " << check.fromA.nbselection3 << ", B "
                  << check.fromB.nbselection3 << (check.winForA ? "" : ", no player throw")
                  << (settled ? "" : ", not settled") << (fair ? "" : "  UNFAIR") << "\n";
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
    if (unfair > 0) {
        // A file without its unfair levels would renumber the others: the old file stays.
        std::cerr << unfair << " unfair levels: " << file << " is not written\n";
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
    if (argc != 3 || (std::string(argv[1]) != "author" && std::string(argv[1]) != "thumbs")) {
        std::cerr << "usage: tamblor-levels author FILE | thumbs FOLDER\n";
        return 2;
    }
    try {
        platform::Runtime runtime;
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        play::MapGenerator::init();
        return std::string(argv[1]) == "author" ? mapeditor::author(argv[2]) : mapeditor::thumbs(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
