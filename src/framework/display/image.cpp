#include "framework/display/image.hpp"

#include "framework/display/library_object.hpp"
#include "framework/image_loader.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/picture.hpp"
#include "platform/picture_loader.hpp"
#include "platform/shape.hpp"
#include "platform/trace.hpp"

#include <array>

namespace tamblor::framework {

const platform::ClassInfo& Image::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Image, LayoutSprite>("framework.display.Image")
                                                .property("src", &Image::src, &Image::setSrc)
                                                .property("group", &Image::group, &Image::setGroup)
                                                .property("width", &Image::width, &Image::setWidth)
                                                .property("height", &Image::height, &Image::setHeight)
                                                .property("resizeType", &Image::resizeType, &Image::setResizeType)
                                                .writeOnly("bgcolor", &Image::setBgcolor)
                                                .writeOnly("animloading", &Image::setAnimloading)
                                                .readOnly("loader", &Image::loader)
                                                .command("init", &Image::init);
    return info;
}

Image::Image() : _group(ImageLoader::GROUP_INIT), _loader(std::make_shared<platform::PictureLoader>()) {
    LayoutSprite::addChild(_loader);
    _loader->addEventListener(platform::Event::COMPLETE, {this, &Image::onLoaded});
    _loader->addEventListener(platform::Event::IO_ERROR, {this, &Image::onLoadFailed});
}

Image::~Image() = default;

void Image::setSrc(std::optional<std::string> src) {
    _src = std::move(src);
    _loaded = false;
}

double Image::width() const {
    return _resizeType == CROP_FIT ? _boxWidth : LayoutSprite::width();
}

double Image::height() const {
    return _resizeType == CROP_FIT ? _boxHeight : LayoutSprite::height();
}

void Image::setWidth(double width) {
    _boxWidth = width;
    setLayoutWidth(width);
}

void Image::setHeight(double height) {
    _boxHeight = height;
    setLayoutHeight(height);
}

void Image::setResizeType(std::string_view type) {
    constexpr std::array MODES{HOMOTETHY_HEIGHT, HOMOTETHY_WIDTH, CROP_FIT, CROP_BORDER, NONE};
    if (std::find(MODES.begin(), MODES.end(), type) == MODES.end()) {
        throw platform::Error("wrong value for param _resizetype");
    }
    _resizeType = type;
}

void Image::setBgcolor(int color) {
    _bgcolor = color;
    if (color != -1 && !_background) {
        _background = std::make_shared<platform::Shape>();
        LayoutSprite::addChildAt(_background, 0);
    }
}

void Image::setAnimloading(std::string_view name) {
    if (name.empty()) {
        return;
    }
    platform::NodePtr animation = std::dynamic_pointer_cast<platform::Node>(createLibraryObject(name));
    if (!animation) {
        throw platform::Error("class " + std::string(name) + " must be a DisplayObject");
    }
    if (_animation) {
        _animation->removeFromParent();
    }
    _animation = animation;
    LayoutSprite::addChild(_animation);
}

void Image::init() {
    if (_background && _bgcolor != -1) {
        _background->graphics().clear();
        _background->graphics().fillRect({0, 0, _boxWidth, _boxHeight}, static_cast<platform::Rgb>(_bgcolor));
    }
    if (_animation) {
        _animation->setPosition(_boxWidth / 2, _boxHeight / 2);
        _animation->setVisible(!_loaded);
    }
    if (!_src) {
        throw platform::Error("param \"url\" must be set");
    }
    ImageLoader::add(_loader, *_src, _group);
}

Dimensions Image::fittedSize(bool cover, Dimensions picture, Dimensions box) {
    if (!cover && (box.width == 0 || box.height == 0)) {
        return {0, 0};
    }
    const double pictureRatio = picture.width / picture.height;
    const double boxRatio = box.width / box.height;
    // Equal ratios take the second branch of each rule.
    if ((pictureRatio > boxRatio) == cover) {
        const double height = box.height;
        return {height * picture.width / picture.height, height};
    }
    const double width = box.width;
    return {width, width * picture.height / picture.width};
}

void Image::onLoaded() {
    _loaded = true;
    const std::shared_ptr<platform::Picture>& picture = _loader->content();
    if (_animation) {
        _animation->setVisible(false);
    }
    if (picture) {
        picture->setSmoothing(true);
        const Dimensions natural{static_cast<double>(picture->texture().width()),
                                 static_cast<double>(picture->texture().height())};
        const Dimensions box{_boxWidth, _boxHeight};
        Dimensions size = natural;
        platform::Point at;
        if (_resizeType == HOMOTETHY_WIDTH) {
            size = {box.width, natural.height * box.width / natural.width};
        } else if (_resizeType == HOMOTETHY_HEIGHT) {
            size = {natural.width * box.height / natural.height, box.height};
        } else if (_resizeType == CROP_BORDER || _resizeType == CROP_FIT) {
            size = fittedSize(_resizeType == CROP_FIT, natural, box);
            at = {box.width / 2 - size.width / 2, box.height / 2 - size.height / 2};
        }
        picture->setScaleX(natural.width == 0 ? 1 : size.width / natural.width);
        picture->setScaleY(natural.height == 0 ? 1 : size.height / natural.height);
        picture->setPosition(at.x, at.y);
        if (_resizeType == CROP_FIT) {
            if (_mask) {
                _mask->removeFromParent();
            }
            _mask = std::make_shared<platform::Shape>(box.width, box.height, platform::Rgb{0});
            LayoutSprite::addChild(_mask);
            _loader->setMask(_mask);
        }
    }
    dispatchEvent(platform::Event::COMPLETE);
    dispatchEvent("resize");
}

void Image::onLoadFailed() {
    tr("Loader2.onIOError " + _loader->error());
}

void Image::onChildrenBuilt() {
    LayoutSprite::onChildrenBuilt();
    init();
}

void Image::fillPlaceholder(Dimensions size) {
    setWidth(size.width);
    setHeight(size.height);
    setResizeType(CROP_FIT);
}

} // namespace tamblor::framework
