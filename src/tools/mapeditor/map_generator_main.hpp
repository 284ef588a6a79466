#pragma once

#include "game/controller/data_action.hpp"
#include "game/map/rendered_map.hpp"
#include "platform/sprite.hpp"
#include "records/map_record.hpp"

#include <optional>

namespace tamblor::platform {
class KeyEvent;
class Picture;
class Shape;
class Stage;
class TextField;
} // namespace tamblor::platform

namespace tamblor::framework {
class CrossDebugTree;
}

namespace tamblor::game {
class Character;
}

namespace tamblor::sim {
class GameEngine;
class Map;
} // namespace tamblor::sim

namespace tamblor::scene {
class WindBar;
}

namespace tamblor::gpu {
class GpuStageInit;
}

namespace tamblor::mapeditor {

/// The map editor: one map at a time, generated or pasted, edited with the keyboard and the mouse, with the bot's
/// killing throw of either monkey, and exported to the clipboard as a level of the practice file.
///
/// Keys (also those typed into the two fields): SPACE a new map, or the record of the record field; T export;
/// F1 and F2 the bot's curve from A or from B; with an entry selected UP and DOWN its height or its girder's,
/// LEFT and RIGHT its girder's angle, DELETE tower to gap and back, G a new girder; with the wind gauge
/// selected LEFT and RIGHT the wind; with a standing point selected LEFT and RIGHT the next entry. SHIFT makes
/// every step larger.
class MapGeneratorMain final : public platform::Sprite {
public:
    /// Wider maps asked in the width field are made this wide: a width of millions would ask for a map picture
    /// larger than memory, and one past the integers' range could not even be converted.
    static constexpr int MAX_WIDTH = 4000;
    static constexpr double STEP = 2; ///< Pixels of a nudge, and with SHIFT:
    static constexpr double STEP_SHIFT = 20;
    static constexpr double WIND_STEP = 0.1;
    static constexpr double WIND_STEP_SHIFT = 0.5;
    static constexpr double POINT_LOWEST_Y = 310; ///< A standing point over a gap or a low roof stays here.
    static constexpr const char* HELP = "SPACE:generate,T:trace,F1-F2:curve,G:girders,DEL:supp/create tower";

    MapGeneratorMain();
    ~MapGeneratorMain() override;

    /// Waits for the scene, then for the atlas, then builds the editor on the stage and makes a first map.
    /// The editor must be kept alive by the caller.
    void start(platform::Stage& stage);

    /// Whether `start` has finished.
    [[nodiscard]] bool ready() const { return _ready; }

    // What the editor shows, for whoever checks it.
    [[nodiscard]] const std::optional<records::MapRecord>& record() const { return _objmap; }
    [[nodiscard]] std::array<platform::Point, 2> positionPlayers() const;
    [[nodiscard]] double wind() const;
    [[nodiscard]] std::string windText() const;
    [[nodiscard]] int indexTowerSelected() const { return _indexTowerSelected; }
    [[nodiscard]] int indexGirders() const { return _indexGirders; }
    [[nodiscard]] bool windbarSelected() const { return _windbarSelected; }
    [[nodiscard]] bool selectPlayerA() const { return _selectPlayerA; }
    [[nodiscard]] bool selectPlayerB() const { return _selectPlayerB; }
    [[nodiscard]] const std::optional<play::AIOutput>& aiOutput() const { return _aiOutput; }
    [[nodiscard]] platform::TextField& widthField() const { return *_tfinput; }
    [[nodiscard]] platform::TextField& recordField() const { return *_tfinput2; }
    [[nodiscard]] platform::Node& windLabel() const;
    [[nodiscard]] platform::Node& cross(char id) const;

private:
    void build(platform::Stage& stage);
    void onKeyDown(platform::KeyEvent& event);
    void onKeyUp(platform::KeyEvent& event);
    void onClickMap();
    void onClickWind();
    void onClickCross(char id);

    void setWind(double wind);
    void update();
    [[nodiscard]] std::optional<records::MapRecord> readRecordField() const;
    void updateBmpd();
    void drawColumnTops();
    void updatePositionPlayer(char id, std::optional<int> index = std::nullopt);
    void placePoint(char id, platform::Point point);
    void traceData();
    void curve(char from);

    void nudgeEntry(int direction);
    void turnGirder(int direction);
    void switchTower();
    void addGirder();
    void movePoint(char id, int direction);

    [[nodiscard]] records::MapEntry* selectedEntry();
    [[nodiscard]] double step() const { return _isShift ? STEP_SHIFT : STEP; }

    bool _ready = false;
    platform::Stage* _stage = nullptr;
    std::unique_ptr<gpu::GpuStageInit> _gpuInit;

    std::optional<records::MapRecord> _objmap;
    sim::RenderedMap _outputbmpd;
    std::optional<play::AIOutput> _aiOutput;
    int _indexTowerSelected = -1;
    int _indexTowerSelectedSave = -1;
    int _indexGirders = -1;
    bool _windbarSelected = false;
    bool _selectPlayerA = false;
    bool _selectPlayerB = false;
    bool _isShift = false;
    int _indexTower = 0;

    std::shared_ptr<game::Character> _charA;
    std::shared_ptr<game::Character> _charB;
    std::shared_ptr<sim::Map> _map;
    std::unique_ptr<sim::GameEngine> _gameEngine;

    std::shared_ptr<scene::WindBar> _windBar;
    std::shared_ptr<platform::TextField> _textWind;
    std::shared_ptr<platform::TextField> _tfinput;
    std::shared_ptr<platform::TextField> _tfinput2;
    std::shared_ptr<platform::TextField> _tfindication;
    std::shared_ptr<framework::CrossDebugTree> _crossPlayerA;
    std::shared_ptr<framework::CrossDebugTree> _crossPlayerB;
    std::shared_ptr<platform::Sprite> _mapContainer;
    std::shared_ptr<platform::Picture> _bitmap;
    std::shared_ptr<platform::Sprite> _spDebug;
    std::shared_ptr<platform::Shape> _columnTops;
    std::shared_ptr<platform::Sprite> _effects; ///< On the scene: the curve.
};

} // namespace tamblor::mapeditor
