/*
 * Runs property animations from a list of items, each pairing a tween with the delay that may come
 * before it. The tween method checks its arguments and builds an item; start, called at once or by
 * the delay, removes the item's rivals and sets it going. When it ends, onFinish hides a faded-out
 * object and reports completion if nothing else is active. Ended items stay in the list, so the
 * newest one, which pause and addTweenListener address, may already be over.
 */
#include "framework/tween_manager.hpp"

#include "framework/delay.hpp"
#include "platform/error.hpp"

#include <cmath>

namespace tamblor::framework {
namespace {

constexpr std::string_view ALPHA = "alpha";
constexpr std::string_view VISIBLE = "visible";

/// Objects without the flag, or that refuse it, are left as they are.
void setVisible(platform::Object* object, bool visible) {
    if (object == nullptr || !object->hasProperty(VISIBLE)) {
        return;
    }
    try {
        object->setProperty(VISIBLE, visible);
    } catch (const std::exception&) {
    }
}

} // namespace

// The callbacks of both members point back to the item by bare pointer, so an item must stay at
// one address; the list therefore holds shared pointers.
struct TweenManager::Item {
    std::unique_ptr<platform::Tween> tween;
    std::unique_ptr<Delay> delay; ///< Null for a tween that started at once.
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::tween(platform::Object& target, std::string_view property, double begin, double finish,
                         double seconds, double delaySeconds, platform::Easing effect) {
    if (effect == nullptr) {
        effect = platform::easing::regularOut;
    }
    // Zero passes for both times: a delay of zero starts the tween within this call.
    if (seconds < 0 || delaySeconds < 0) {
        throw platform::Error("TweenManager.tween() arg _duration/_delay must be > 0");
    }
    // Read before anything is written: it fills in a missing begin or finish and is the value kept
    // during a delay.
    const double present = target.getProperty(property).toNumber();
    if (std::isnan(begin)) {
        begin = present;
    }
    if (std::isnan(finish)) {
        finish = present;
    }
    auto item = std::make_shared<Item>();
    item->tween = std::make_unique<platform::Tween>(target, property, effect, begin, finish, seconds);
    Item* raw = item.get();
    item->tween->addEventListener(platform::Tween::FINISH, {this, [this, raw] { onFinish(*raw); }});
    // Halted as soon as it is made, so that start alone decides when it runs.
    item->tween->stop();
    _items.push_back(item);
    if (delaySeconds > 0) {
        // Until it starts, the property keeps the value it had before this call.
        target.setProperty(property, present);
        // Delay counts in milliseconds: 0.5 seconds become 500.
        item->delay =
            std::make_unique<Delay>(delaySeconds * 1000, platform::Handler{this, [this, raw] { start(*raw); }});
    } else {
        start(*item);
    }
}

void TweenManager::start(Item& item) {
    // Held: the replacements below may drop every other reference.
    const std::shared_ptr<Item> self = [&] {
        for (const auto& entry : _items) {
            if (entry.get() == &item) {
                return entry;
            }
        }
        return std::shared_ptr<Item>();
    }();
    // An item that has left the list, through reset or a rival, does not start.
    if (!self) {
        return;
    }
    platform::Object* target = item.tween->target();
    const std::string property = item.tween->property();
    if (property == ALPHA) {
        setVisible(target, true);
    }
    // Rivals go whether they play, have ended or still wait, even if they were added later. A
    // tween waiting 2 seconds for the same property is cancelled by one that starts now.
    std::erase_if(_items, [&](const std::shared_ptr<Item>& other) {
        if (other.get() == &item || target == nullptr || other->tween->target() != target ||
            other->tween->property() != property) {
            return false;
        }
        other->tween->stop();
        if (other->delay) {
            other->delay->stop();
        }
        return true;
    });
    item.tween->resume();
}

// Hiding comes before the test of _destroyed, so a fade that outlasts destroy still hides its
// object. Of two tweens lasting 1 and 2 seconds, the first to end sends nothing, because isPlaying
// still finds the other.
void TweenManager::onFinish(Item& item) {
    if (item.tween->property() == ALPHA && item.tween->finish() == 0) {
        setVisible(item.tween->target(), false);
    }
    if (_destroyed) {
        return;
    }
    if (!isPlaying()) {
        dispatchEvent(platform::Event::COMPLETE);
    }
}

void TweenManager::reset() {
    // Moved out first: stopping calls nobody, but an owner may call `tween` from a listener of the last one.
    const std::vector<std::shared_ptr<Item>> dropped = std::exchange(_items, {});
    for (const auto& item : dropped) {
        item->tween->stop();
        if (item->delay) {
            item->delay->stop();
        }
    }
}

void TweenManager::destroy() {
    // The running tweens stay held so that they can reach their end; their finish then only hides.
    _destroyed = true;
    // A waiting item needs its delay stopped before it is dropped, or the delay would still be
    // running towards start.
    std::erase_if(_items, [](const std::shared_ptr<Item>& item) {
        if (item->delay && item->delay->waiting()) {
            item->delay->stop();
            return true;
        }
        return !item->tween->isPlaying();
    });
}

void TweenManager::pause(bool paused) {
    if (_items.empty()) {
        return;
    }
    platform::Tween& last = *_items.back()->tween;
    if (paused && last.isPlaying()) {
        last.stop();
    } else if (!paused && !last.isPlaying()) {
        last.resume();
    }
}

bool TweenManager::isPlaying() const {
    for (const auto& item : _items) {
        if (item->tween->isPlaying() || (item->delay && item->delay->waiting())) {
            return true;
        }
    }
    return false;
}

void TweenManager::addTweenListener(platform::Handler handler, std::string_view type) {
    if (!_items.empty()) {
        _items.back()->tween->addEventListener(type, std::move(handler));
    }
}

} // namespace tamblor::framework
