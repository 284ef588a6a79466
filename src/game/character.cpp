/*
 * Builds the monkey's tree of sprites and keeps it in step with the body. The display holds the
 * symbol, and the symbol holds the figure, the death animation and the held weapon, so that one
 * mirror turns all three. A move of the body writes the display's position, and a change of side
 * writes the symbol's mirror. Playing the death and resetting swap the figure and the death
 * animation, so that one replaces the other.
 */
#include "game/character.hpp"

#include "game/assets/vedera_graphic.hpp"
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/sprite_anim_gpu.hpp"
#include "platform/bitmap.hpp"
#include "platform/texture_atlas.hpp"

namespace tamblor::game {
namespace {

constexpr int DEATH_FRAMES = 5;
constexpr int DEATH_FPS = 30;
constexpr int EMPTY_DEATH_SIDE = 10;

std::vector<platform::Texture> deathTextures(bool useAssetManager) {
    std::vector<platform::Texture> textures;
    for (int i = 1; i <= DEATH_FRAMES; ++i) {
        if (useAssetManager) {
            textures.push_back(gpu::AssetManagerGlobal::am().getTexture("anim-death" + std::to_string(i)));
        } else {
            // As many frames as with the atlas, so the death runs its full length here too, on
            // small bitmaps that nothing is drawn on.
            textures.emplace_back(std::make_shared<platform::Bitmap>(EMPTY_DEATH_SIDE, EMPTY_DEATH_SIDE));
        }
    }
    return textures;
}

} // namespace

Character::Character(std::string id, bool useAssetManager)
    : Actor(std::move(id)), _display(std::make_shared<platform::Sprite>()),
      _symbol(std::make_shared<platform::Sprite>()),
      _vederaGraphic(std::make_shared<scene::VederaGraphicGpu>(useAssetManager)),
      _spanimdeath(std::make_shared<gpu::SpriteAnimGpu>()), _weaponhold(std::make_shared<platform::Sprite>()) {
    _display->addChild(_symbol);

    // The artwork faces right; with the symbol's own mirror a monkey facing "r" shows it as drawn.
    _vederaGraphic->setPosition(0, -29);
    _vederaGraphic->setScaleX(-1);
    _symbol->addChild(_vederaGraphic);

    _spanimdeath->setPosition(-11, -42);
    _spanimdeath->setVisible(false);
    _spanimdeath->setId("animdeath");
    _spanimdeath->setFps(DEATH_FPS);
    _spanimdeath->setShowLastImg(true);
    _spanimdeath->setListTextures(deathTextures(useAssetManager));
    _symbol->addChild(_spanimdeath);

    _weaponhold->setPosition(17, -13);
    _weaponhold->setVisible(false);
    _symbol->addChild(_weaponhold);

    // The actor's starting side and position reach the sprites here; otherwise they would wait for
    // the first change.
    onSideChanged();
    onMoved();
}

Character::~Character() = default;

int Character::anim_getframe() const {
    return _vederaGraphic->curimg();
}

void Character::anim_goto(int index) {
    _vederaGraphic->gotoImg(index);
}

void Character::updateWeaponHold(const std::shared_ptr<platform::Sprite>& picture) {
    // The old picture goes first, so a null picture leaves the hand empty. Whether the hand shows
    // does not change.
    _weaponhold->removeChildren();
    if (picture) {
        _weaponhold->addChild(picture);
    }
}

void Character::showWeaponHold(bool visible) {
    _weaponhold->setVisible(visible);
}

void Character::playAnimDeath() {
    _spanimdeath->setVisible(true);
    _vederaGraphic->setVisible(false);
    // The last picture stays after a death, so the next one has to rewind before it plays.
    _spanimdeath->gotoImg(0);
    _spanimdeath->play();
}

void Character::resetGraph() {
    _spanimdeath->stop();
    _spanimdeath->setVisible(false);
    _vederaGraphic->setVisible(true);
    _spanimdeath->gotoImg(0);
    _vederaGraphic->gotoImg(0);
    _weaponhold->setVisible(false);
}

bool Character::isDeathShown() const {
    return _spanimdeath->visible();
}

void Character::onMoved() {
    _display->setPosition(position().x, position().y);
}

void Character::onSideChanged() {
    // The mirror flips the children's offsets too: facing right, the hand's x of 17 lies at -17
    // from the display.
    _symbol->setScaleX(side() == SIDE_RIGHT ? -1 : 1);
}

} // namespace tamblor::game
