/*
 * Builds the editor once scene and atlas are there, then lets clicks choose a selection and key
 * presses edit it. The record in _objmap is the source: updateBmpd() renders it into _outputbmpd,
 * and placePoint() keeps the standing points in step with it. curve() hands that rendered map to
 * the bot and stores the throw in _aiOutput. traceData() needs this throw to export, and update()
 * drops it together with the old map.
 */
#include "tools/mapeditor/map_generator_main.hpp"

#include "framework/debug/cross_debug.hpp"
#include "framework/math2.hpp"
#include "framework/screen_size.hpp"
#include "game/anim/anim_manager.hpp"
#include "game/character.hpp"
#include "game/controller/ai_computer.hpp"
#include "game/display/wind_bar.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/map/map.hpp"
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_stage_init.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/host.hpp"
#include "platform/input_events.hpp"
#include "platform/numeric.hpp"
#include "platform/picture.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "platform/trace.hpp"
#include "platform/xml.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamblor::mapeditor {
namespace {

using platform::KeyEvent;
using platform::Point;
namespace key = platform::key;

constexpr platform::Rgb BLUE = 0x0000FF;
constexpr platform::Rgb RED = 0xFF0000;
// 180 / 160 = 1.125 degrees a press, so 320 presses make a full turn; with SHIFT, 45 degrees and 8
// presses.
constexpr double GIRDER_TURN = std::numbers::pi / 160;
constexpr double GIRDER_TURN_SHIFT = std::numbers::pi / 4;
constexpr double NEW_TOWER_HEIGHT = 150;
constexpr records::Girder NEW_GIRDER{100, 0};
constexpr std::size_t MAX_GIRDERS = 2;

std::shared_ptr<platform::TextField> makeField(double x, double y, double width, double height, bool input) {
    auto field = std::make_shared<platform::TextField>();
    field->setPosition(x, y);
    field->setWidth(width);
    field->setHeight(height);
    field->setBorder(0x000000);
    field->setBackground(0xFFFFFF);
    field->setInput(input);
    return field;
}

/// The text of the last child element of that name, as the levels file reads it; empty when there is none.
/// The entry under x, or the nearest end of the map for a point beside it.
int indexUnder(double x, const records::Skyline& skyline) {
    // The lookup throws when x is over no entry: -5 then counts as entry 0, a point past the right
    // edge as the last. Callers rule out an empty list first, which would give -1.
    try {
        return play::MapGenerator::getIndexTowerByPos(x, skyline.mapdesc);
    } catch (const platform::Error&) {
        return x <= 0 ? 0 : static_cast<int>(skyline.mapdesc.size()) - 1;
    }
}

} // namespace

MapGeneratorMain::MapGeneratorMain() = default;
MapGeneratorMain::~MapGeneratorMain() = default;

// Two waits in a chain: the scene's COMPLETE starts the atlas, the atlas's COMPLETE calls build().
// Each listener is added before its init(), so an event sent during that call is heard too.
void MapGeneratorMain::start(platform::Stage& stage) {
    _stage = &stage;
    framework::ScreenSize::init(stage, true);
    _gpuInit = std::make_unique<gpu::GpuStageInit>();
    _gpuInit->addEventListener(
        platform::Event::COMPLETE,
        {this, [this] {
             gpu::AssetManagerGlobal::addEventListener(platform::Event::COMPLETE, {this, [this] { build(*_stage); }});
             gpu::AssetManagerGlobal::init();
         }});
    _gpuInit->init(stage);
}

void MapGeneratorMain::build(platform::Stage& stage) {
    // A second COMPLETE must not build again: the key listeners would be added twice, and each
    // press would act twice.
    if (_ready) {
        return;
    }
    _spDebug = std::make_shared<platform::Sprite>();
    play::MapGenerator::init();
    stage.addEventListener(KeyEvent::KEY_DOWN, {this, [this](KeyEvent& event) { onKeyDown(event); }});
    stage.addEventListener(KeyEvent::KEY_UP, {this, [this](KeyEvent& event) { onKeyUp(event); }});

    _mapContainer = std::make_shared<platform::Sprite>();
    _bitmap = std::make_shared<platform::Picture>();
    _mapContainer->addChild(_bitmap);
    addChild(_mapContainer);
    addChild(_spDebug);
    _mapContainer->addEventListener(platform::PointerEvent::CLICK, {this, [this] { onClickMap(); }});

    _columnTops = std::make_shared<platform::Shape>();
    // The line drawn over the roofs would otherwise catch clicks meant for the map under it.
    _columnTops->setMouseEnabled(false);
    _spDebug->addChild(_columnTops);
    _crossPlayerA = std::make_shared<framework::CrossDebugTree>(0, 0, BLUE);
    _crossPlayerB = std::make_shared<framework::CrossDebugTree>(0, 0, RED);
    _spDebug->addChild(_crossPlayerA);
    _spDebug->addChild(_crossPlayerB);
    _crossPlayerA->addEventListener(platform::PointerEvent::CLICK, {this, [this] { onClickCross('A'); }});
    _crossPlayerB->addEventListener(platform::PointerEvent::CLICK, {this, [this] { onClickCross('B'); }});

    _windBar = std::make_shared<scene::WindBar>();
    _windBar->init("_bg");
    _windBar->setPosition(140, 15);
    addChild(_windBar);
    _windBar->addEventListener(platform::PointerEvent::CLICK, {this, [this] { onClickWind(); }});
    _textWind = makeField(_windBar->x() + 85, _windBar->y() - 4, 60, 20, false);
    _textWind->setBorder(std::nullopt);
    _textWind->setBackground(std::nullopt);
    _textWind->setTextColor(0xFFFFFF); // Over the stage's black.
    addChild(_textWind);
    // The label is a child of the editor, not of the gauge, so its clicks do not reach the gauge's
    // listener and it needs its own.
    _textWind->addEventListener(platform::PointerEvent::CLICK, {this, [this] { onClickWind(); }});
    _tfinput = makeField(10, 10, 40, 20, true);
    addChild(_tfinput);
    _tfinput2 = makeField(60, 10, 60, 20, true);
    addChild(_tfinput2);
    _tfindication = makeField(_windBar->x() + _windBar->width() + 45, 10, 355, 20, false);
    platform::TextFormat small;
    small.size = 10; // The whole list fits its box.
    small.bold = false;
    _tfindication->setBaseFormat(small);
    _tfindication->setText(HELP);
    addChild(_tfindication);

    _charA = std::make_shared<game::Character>("A", false);
    _charB = std::make_shared<game::Character>("B", false);
    _map = std::make_shared<sim::Map>();
    _gameEngine = std::make_unique<sim::GameEngine>(records::Const::FRAME_RATE, nullptr, _charA, _charB);
    _effects = std::make_shared<platform::Sprite>();
    records::DataGlobal::gpuRoot()->addChild(_effects);
    play::AIComputer::init(*_gameEngine, play::AIComputer::Search::Editor);
    scene::AnimManager::init({.locators = std::make_shared<platform::Sprite>(),
                              .effects = _effects,
                              .world = nullptr,
                              .fixed = _effects,
                              .background = nullptr},
                             {_charA, _charB}, true);
    setWind(0);
    _ready = true;
    update();
}

std::array<Point, 2> MapGeneratorMain::positionPlayers() const {
    return _objmap ? _objmap->content.pos : std::array<Point, 2>{};
}

double MapGeneratorMain::wind() const {
    return _gameEngine->wind();
}

std::string MapGeneratorMain::windText() const {
    return _textWind->text();
}

platform::Node& MapGeneratorMain::windLabel() const {
    return *_textWind;
}

platform::Node& MapGeneratorMain::cross(char id) const {
    return id == 'A' ? static_cast<platform::Node&>(*_crossPlayerA) : *_crossPlayerB;
}

void MapGeneratorMain::setWind(double wind) {
    // NaN would pass through std::clamp unchanged, so anything not finite becomes 0 first;
    // infinity therefore means no wind, not full wind. Gauge, engine and label all follow the
    // clamped value: 0.25 reads "25 %".
    const double clamped = std::clamp(std::isfinite(wind) ? wind : 0.0, -1.0, 1.0);
    _windBar->animTo(clamped);
    _gameEngine->setWind(clamped);
    _textWind->setText(platform::numberToText(framework::Math2::round(clamped * 100, 1)) + " %");
}

// Selection and the map's mouse.

void MapGeneratorMain::onClickMap() {
    if (!_objmap) {
        return;
    }
    const auto& entries = _objmap->content.dataMap.mapdesc;
    int index = 0;
    try {
        index = play::MapGenerator::getIndexTowerByPos(_stage->pointer().x - _mapContainer->x(), entries);
    } catch (const platform::Error&) {
        return; // Beside the map.
    }
    // Another click on the same entry steps through its parts: with two girders the index goes -1
    // (the entry itself), 0, 1, then -1 again. The saved index survives a click on the gauge or a
    // cross, so returning to the entry continues the round.
    if (index == _indexTowerSelectedSave) {
        // Every girder the record holds, not just the two that G may add: a pasted record can hold more.
        const int girders = static_cast<int>(entries[static_cast<std::size_t>(index)].girders.size());
        _indexGirders = _indexGirders + 1 < girders ? _indexGirders + 1 : -1;
    } else {
        _indexGirders = -1;
    }
    // Entry, wind gauge and the two points exclude each other. LEFT and RIGHT serve all of them,
    // so two selections at once would make one press change both.
    _indexTowerSelected = index;
    _indexTowerSelectedSave = index;
    _windbarSelected = false;
    _selectPlayerA = false;
    _selectPlayerB = false;
}

void MapGeneratorMain::onClickWind() {
    _windbarSelected = true;
    _indexTowerSelected = -1;
    _selectPlayerA = false;
    _selectPlayerB = false;
}

void MapGeneratorMain::onClickCross(char id) {
    _selectPlayerA = id == 'A';
    _selectPlayerB = id == 'B';
    _windbarSelected = false;
    _indexTowerSelected = -1;
}

// Null when there is no map, no selection or an index past the entries. The pointer goes into
// _objmap's own list, so it is good only until update() replaces the map.
records::MapEntry* MapGeneratorMain::selectedEntry() {
    if (!_objmap || _indexTowerSelected < 0) {
        return nullptr;
    }
    auto& entries = _objmap->content.dataMap.mapdesc;
    return static_cast<std::size_t>(_indexTowerSelected) < entries.size()
               ? &entries[static_cast<std::size_t>(_indexTowerSelected)]
               : nullptr;
}

// Keys.

void MapGeneratorMain::onKeyDown(KeyEvent& event) {
    const int code = event.keyCode;
    if (code == key::SHIFT) {
        _isShift = true;
    }
    // The edit handlers run only when this is not null, which lets them dereference
    // selectedEntry() unchecked. SPACE replaces the map and so invalidates the pointer; it is
    // handled after the last use.
    records::MapEntry* entry = selectedEntry();
    if ((code == key::UP || code == key::DOWN) && entry) {
        nudgeEntry(code == key::UP ? 1 : -1);
    }
    if ((code == key::LEFT || code == key::RIGHT) && entry && _indexGirders >= 0) {
        turnGirder(code == key::LEFT ? -1 : 1);
    }
    if (code == key::DELETE && entry) {
        switchTower();
    }
    if (code == 'G' && entry) {
        addGirder();
    }
    if ((code == key::LEFT || code == key::RIGHT) && _windbarSelected) {
        const double delta = _isShift ? WIND_STEP_SHIFT : WIND_STEP;
        setWind(_windBar->progress() + (code == key::LEFT ? -delta : delta));
    }
    if ((code == key::LEFT || code == key::RIGHT) && (_selectPlayerA || _selectPlayerB)) {
        movePoint(_selectPlayerA ? 'A' : 'B', code == key::LEFT ? -1 : 1);
    }
    if (code == 'T') {
        traceData();
    }
    if (code == key::SPACE) {
        update();
    }
    if (code == key::F1 || code == key::F1 + 1) {
        curve(code == key::F1 ? 'A' : 'B');
    }
}

void MapGeneratorMain::onKeyUp(KeyEvent& event) {
    if (event.keyCode == key::SHIFT) {
        _isShift = false;
    }
}

void MapGeneratorMain::nudgeEntry(int direction) {
    records::MapEntry& entry = *selectedEntry();
    // -1 means the entry itself. UP turns a height of 150 into 152, or 170 with SHIFT; a girder at
    // y 100 goes to 98, or 80.
    if (_indexGirders < 0) {
        entry.height += direction * step();
    } else if (static_cast<std::size_t>(_indexGirders) < entry.girders.size()) {
        // The girder's y counts down from the roof: UP brings it nearer.
        entry.girders[static_cast<std::size_t>(_indexGirders)].y -= direction * step();
    }
    // Either monkey may stand on the changed entry, so both points are worked out again from the
    // entries under them.
    updatePositionPlayer('A');
    updatePositionPlayer('B');
    updateBmpd();
}

void MapGeneratorMain::turnGirder(int direction) {
    records::MapEntry& entry = *selectedEntry();
    if (static_cast<std::size_t>(_indexGirders) >= entry.girders.size()) {
        return;
    }
    entry.girders[static_cast<std::size_t>(_indexGirders)].angle +=
        direction * (_isShift ? GIRDER_TURN_SHIFT : GIRDER_TURN);
    updateBmpd();
}

void MapGeneratorMain::switchTower() {
    records::MapEntry& entry = *selectedEntry();
    if (entry.isTower()) {
        entry.type = records::MapEntry::Type::Hole;
        entry.height = 0;
    } else {
        entry.type = records::MapEntry::Type::Tower;
        // New towers take the models in turn, from 0 up and back to 0 after the last. The entry's
        // girders are kept in both directions of the switch.
        entry.model = _indexTower;
        entry.holdsModel = true;
        _indexTower = (_indexTower + 1) % records::MapFormat::TOWER_MODELS;
        entry.height = NEW_TOWER_HEIGHT;
    }
    updateBmpd();
}

void MapGeneratorMain::addGirder() {
    records::MapEntry& entry = *selectedEntry();
    if (entry.girders.size() >= MAX_GIRDERS) {
        return;
    }
    entry.girders.push_back(NEW_GIRDER);
    _indexGirders = static_cast<int>(entry.girders.size()) - 1;
    updateBmpd();
}

void MapGeneratorMain::movePoint(char id, int direction) {
    if (!_objmap) {
        return;
    }
    const auto& entries = _objmap->content.dataMap.mapdesc;
    if (entries.empty()) {
        return;
    }
    // The clamp keeps the point on the map: with five entries, LEFT from 0 asks for -1 and stays
    // at 0, RIGHT from 4 asks for 5 and stays at 4.
    const int index = indexUnder(_objmap->content.pos[id == 'A' ? 0 : 1].x, _objmap->content.dataMap) + direction;
    updatePositionPlayer(id, std::clamp(index, 0, static_cast<int>(entries.size()) - 1));
}

// The map.

std::optional<records::MapRecord> MapGeneratorMain::readRecordField() const {
    // Anything that does not read as a playable map leaves the current one as it is.
    try {
        return records::readPastedLevel(_tfinput2->text());
    } catch (const platform::Error& error) {
        tr(std::string("the record field holds no map: ") + error.what());
        return std::nullopt;
    }
}

// Gets the new record first and changes the editor only once it has one, so an unreadable record
// or a failed generation keeps the old map, curve and wind. A record field holding more than
// blanks wins over the width field.
void MapGeneratorMain::update() {
    std::optional<records::MapRecord> record;
    if (!platform::trim(_tfinput2->text()).empty()) {
        record = readRecordField();
        if (!record) {
            return;
        }
    } else {
        const double asked = platform::parseNumber(platform::trim(_tfinput->text()));
        // Anything not above 0, NaN included, gives 0. The limit comes before the cast, since
        // converting a double beyond int's range is undefined: 5000 and 1e12 both become 4000.
        const int width = asked > 0 ? static_cast<int>(std::min<double>(asked, MAX_WIDTH)) : 0;
        record = play::MapGenerator::getDataMap(4, width, true);
        if (!record) {
            return;
        }
    }

    // The stored throw was worked out on the old map; if kept, T would export it with the new one.
    _aiOutput.reset();
    scene::AnimManager::hideCurve();
    // Only a pasted record brings its wind; a generated map keeps the wind already set. This must
    // run before the record is moved from below.
    if (!platform::trim(_tfinput2->text()).empty()) {
        setWind(record->wind);
    }
    _objmap = std::move(record);

    // The selection survives, as far as the new map has what it names.
    const auto& entries = _objmap->content.dataMap.mapdesc;
    // With entry 12 selected, a new map of 10 entries clears the selection; a girder the new entry
    // lacks falls back to the entry itself.
    if (_indexTowerSelected >= static_cast<int>(entries.size())) {
        _indexTowerSelected = -1;
        _indexGirders = -1;
    } else if (_indexTowerSelected >= 0 &&
               _indexGirders >=
                   static_cast<int>(entries[static_cast<std::size_t>(_indexTowerSelected)].girders.size())) {
        _indexGirders = -1;
    }

    // Rendering comes first, because drawColumnTops() reads the tops it stores. The points are
    // placed exactly as the record gives them, without the limit of updatePositionPlayer().
    updateBmpd();
    placePoint('A', _objmap->content.pos[0]);
    placePoint('B', _objmap->content.pos[1]);
    drawColumnTops();
}

void MapGeneratorMain::updateBmpd() {
    if (!_objmap) {
        return;
    }
    _outputbmpd = play::MapGenerator::getBitmapData(_objmap->content);
    // The renderer reuses its bitmap: the picture keeps a copy.
    _outputbmpd.bmpd = _outputbmpd.bmpd->clone();
    _bitmap->setTexture(platform::Texture(std::shared_ptr<const platform::Bitmap>(_outputbmpd.bmpd)));
}

void MapGeneratorMain::drawColumnTops() {
    platform::Graphics& graphics = _columnTops->graphics();
    graphics.clear();
    const auto& tops = _outputbmpd.tabHighestPix;
    for (std::size_t x = 0; x < tops.size(); ++x) {
        const double column = static_cast<double>(x);
        graphics.line({column - 1, static_cast<double>(tops[x])}, {column, static_cast<double>(tops[x])}, 1, BLUE);
    }
}

void MapGeneratorMain::updatePositionPlayer(char id, std::optional<int> index) {
    if (!_objmap) {
        return;
    }
    const auto& entries = _objmap->content.dataMap.mapdesc;
    if (entries.empty()) {
        return;
    }
    if (!index) {
        index = indexUnder(_objmap->content.pos[id == 'A' ? 0 : 1].x, _objmap->content.dataMap);
    }
    Point point = play::MapGenerator::getPositionTowerPlayer(*index, entries);
    // y grows downwards, so the smaller value is the higher spot: 350 becomes 310, while 200 is
    // kept.
    point.y = std::min(point.y, POINT_LOWEST_Y);
    placePoint(id, point);
}

// Record, cross and character must move together: the export takes the record, the user sees the
// cross and the bot is given the characters. Needs a map in _objmap.
void MapGeneratorMain::placePoint(char id, Point point) {
    _objmap->content.pos[id == 'A' ? 0 : 1] = point;
    (id == 'A' ? _crossPlayerA : _crossPlayerB)->setPosition(point.x, point.y);
    (id == 'A' ? _charA : _charB)->setPosition(point);
}

// The bot and the export.

void MapGeneratorMain::curve(char from) {
    if (!_objmap) {
        return;
    }
    // The bot was given this engine in build(), so the engine must hold the map as now drawn, with
    // its latest edits, before a throw is asked for.
    _map->init({_outputbmpd.bmpd, _outputbmpd.tabHighestPix, {}});
    _gameEngine->init(_map);
    const game::Character& shooter = from == 'A' ? *_charA : *_charB;
    const game::Character& target = from == 'A' ? *_charB : *_charA;
    _aiOutput = play::AIComputer::getOutput(shooter, target, 1, true);
    if (!_aiOutput->dataAction.curvePoints.empty()) {
        scene::AnimManager::initCurve(_aiOutput->dataAction.curvePoints);
        scene::AnimManager::showCurve(false);
    } else {
        scene::AnimManager::hideCurve();
    }
}

void MapGeneratorMain::traceData() {
    // T does nothing until F1 or F2 has given a curve since the last new map.
    if (!_objmap || !_aiOutput || _aiOutput->dataAction.curvePoints.empty()) {
        return;
    }
    const double wind = framework::Math2::round(_windBar->progress(), 0.1);
    const std::string text = records::exportLevel(_objmap->content, wind, _aiOutput->dataAction.curvePoints);
    // The record field is no longer blank now, so the next SPACE reads it instead of generating a
    // map.
    _tfinput2->setText(text);
    platform::Host::clipboard().setText(text);
}

} // namespace tamblor::mapeditor
