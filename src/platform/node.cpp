/*
 * Places nodes in the display tree and converts between their coordinates. Scale, rotation and
 * position make a node's matrix to its parent; chaining these upwards gives the global matrix, and
 * inverting that leads back down. Sizes are not stored but measured by passing the drawing's
 * bounds through such a matrix, so writing a width or height turns into a new scale. Masks are
 * shared between nodes, and each mask counts the nodes that use it.
 */
#include "platform/node.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"

#include <numbers>

namespace tamblor::platform {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

// The first falls again when a node is destroyed; the second only rises, so a default name such as
// "instance7" is not given out twice.
int nodesAlive = 0;
std::uint64_t nodesMade = 0;

/// The scale that gives `size` to an extent, keeping a mirror.
double fitScale(double scale, double size, double extent) {
    // With an extent of 50, a size of 100 turns a scale of -1 into -2. The sign comes from the old
    // scale alone, even for a negative size. An empty extent, or a size that is NaN or infinite,
    // leaves the scale as it was.
    return extent > 0 && std::isfinite(size) ? std::copysign(size / extent, scale) : scale;
}

} // namespace

const ClassInfo& Node::reflection() {
    // Built on the first call, so it does not depend on the order in which other files set up
    // their statics.
    static const ClassInfo info = ClassBuilder<Node, Object>("platform.Node")
                                      .property("name", &Node::name, &Node::setName)
                                      .property("x", &Node::x, &Node::setX)
                                      .property("y", &Node::y, &Node::setY)
                                      .property("width", &Node::width, &Node::setWidth)
                                      .property("height", &Node::height, &Node::setHeight)
                                      .property("scaleX", &Node::scaleX, &Node::setScaleX)
                                      .property("scaleY", &Node::scaleY, &Node::setScaleY)
                                      .property("rotation", &Node::rotationDegrees, &Node::setRotationDegrees)
                                      .property("alpha", &Node::alpha, &Node::setAlpha)
                                      .property("visible", &Node::visible, &Node::setVisible)
                                      .property("mask", &Node::mask, &Node::setMask)
                                      .property("mouseEnabled", &Node::mouseEnabled, &Node::setMouseEnabled)
                                      .property("tabIndex", &Node::tabIndex, &Node::setTabIndex)
                                      .readOnly("parent", &Node::parent);
    return info;
}

Node::Node() : _name("instance" + std::to_string(++nodesMade)) {
    ++nodesAlive;
}

Node::~Node() {
    // The mask may outlive this node through another owner, and would go on counting as a mask,
    // and so stay undrawn, if its count were not lowered here.
    setMask(nullptr);
    --nodesAlive;
}

int Node::liveCount() {
    return nodesAlive;
}

void Node::setBlendMode(std::string_view mode) {
    if (mode != BLEND_NORMAL && mode != BLEND_NONE) {
        throw Error("blend mode \"" + std::string(mode) + "\" is none of \"normal\" and \"none\"");
    }
    // Reached only for a known mode, so a refused one leaves the old mode in place.
    _blendNone = mode == BLEND_NONE;
}

void Node::removeFromParent() {
    if (_parent) {
        _parent->removeChildAt(_parent->childIndex(*this));
    }
}

bool Node::isOnStage() const {
    // The runtime is asked for first, so that the stage is not looked up without one.
    return Runtime::exists() && (Stage::current().contains(*this) || Stage::current().scene().contains(*this));
}

void Node::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

double Node::width() const {
    // The position is left out, since it would move the bounds but not change their size.
    return bounds(linearTransform()).width;
}

double Node::height() const {
    return bounds(linearTransform()).height;
}

void Node::setWidth(double width) {
    // Local bounds leave out the node's own scale, so writing the same width twice gives the same
    // scale.
    _scale.x = fitScale(_scale.x, width, localBounds().width);
}

void Node::setHeight(double height) {
    _scale.y = fitScale(_scale.y, height, localBounds().height);
}

double Node::rotationDegrees() const {
    return _rotation / RADIANS_PER_DEGREE;
}

void Node::setRotation(double radians) {
    _rotation = radians;
    // Through the same function as any other turn, to the last bit.
    const Matrix turn = Matrix::rotation(radians);
    // These must change together with the angle: `linearTransform` turns by them, and looks at the
    // angle only to see whether it is 0.
    _cos = turn.a;
    _sin = turn.b;
}

void Node::setRotationDegrees(double degrees) {
    setRotation(degrees * RADIANS_PER_DEGREE);
}

void Node::setMask(NodePtr mask) {
    if (mask) {
        // A count and not a flag, since several nodes may have the same mask. It is raised before
        // the move below empties the parameter, and the old mask's is lowered before the
        // assignment can destroy that mask.
        ++mask->_maskedCount;
    }
    if (_mask) {
        --_mask->_maskedCount;
    }
    _mask = std::move(mask);
}

Matrix Node::maskTransform() const {
    // A child's transform already ends in this node's coordinates.
    if (_mask->_parent == this) {
        return _mask->transform();
    }
    // A mask that is in no tree counts as a sibling.
    if (_mask->_parent == _parent || !_mask->_parent) {
        // Up to the common parent, then down into this node: a mask at x 30 for an unscaled node
        // at x 10 lies at 20. A node with a scale of 0 has no inverse, and the mask shrinks to a
        // point.
        return _mask->transform().then(transform().inverse().value_or(Matrix::scaling(0, 0)));
    }
    return _mask->transformTo(*this);
}

void Node::setFilters(std::vector<std::shared_ptr<Filter>> filters) {
    _filters = std::move(filters);
    // A node left without filters or a shaped mask no longer reaches the painter's check of this
    // cache, and would hold on to its old picture.
    _layerCache.reset();
}

Matrix Node::linearTransform() const {
    const Matrix scaled = Matrix::scaling(_scale.x, _scale.y);
    // Scale comes before rotation, so it acts along the node's own axes.
    return _rotation == 0 ? scaled : scaled.then({_cos, _sin, -_sin, _cos, 0, 0});
}

Matrix Node::transform() const {
    Matrix matrix = linearTransform();
    matrix.tx = _position.x;
    matrix.ty = _position.y;
    return matrix;
}

Matrix Node::globalTransform() const {
    return _parent ? transform().then(_parent->globalTransform()) : transform();
}

Matrix Node::transformTo(const Node& space) const {
    // Straight up when `space` is an ancestor: that is exact, and works under a scale of 0.
    Matrix matrix;
    for (const Node* node = this; node; node = node->_parent) {
        if (node == &space) {
            return matrix;
        }
        matrix = matrix.then(node->transform());
    }
    // The walk has passed the root without meeting `space`, so the matrix is now the global one
    // and has to come down again on the other side.
    return matrix.then(space.globalTransform().inverse().value_or(Matrix::scaling(0, 0)));
}

Point Node::localToGlobal(Point local) const {
    return globalTransform().apply(local);
}

Point Node::globalToLocal(Point global) const {
    const std::optional<Matrix> inverse = globalTransform().inverse();
    return inverse ? inverse->apply(global) : Point{UNSET, UNSET};
}

Point Node::pointerPosition() const {
    return globalToLocal(Stage::current().pointer());
}

Rect Node::boundsIn(const Node& space) const {
    return bounds(transformTo(space));
}

Rect Node::bounds(const Matrix& transform) const {
    // Knows of this node's own drawing only. A kind with children has to add theirs in an
    // override, since the width, the height and the other bounds are all measured through here.
    return transform.apply(drawingBounds());
}

void Node::paint(Painter&) const {}

EventDispatcher* Node::eventParent() const {
    return _parent;
}

} // namespace tamblor::platform
