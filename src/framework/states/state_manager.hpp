#pragma once

#include "framework/states/state.hpp"
#include "framework/tween_manager.hpp"

#include <map>

namespace tamblor::framework {

class DisplayObjectInfo;
class DynamicStateDef;

/// Gives one display container named states, and changes between them: the objects that the new state leaves out
/// are hidden and those it adds are shown, each by an effect whose start is staggered by a tempo, and the stored
/// values of the objects that stay shown are tweened. The state engine makes every manager and keeps it for the life
/// of the program; nothing is ever removed from one.
class StateManager final {
public:
    /// Ids that no state may take.
    static constexpr std::array<std::string_view, 3> RESERVED_KEYWORD_STATE = {"show", "hide", "selected"};

    using Records = std::vector<std::shared_ptr<DisplayObjectInfo>>;

    /// @param buttonmode  a rollover manager, which the engine's stop and settle passes leave alone
    StateManager(std::string id, std::shared_ptr<platform::Container> container, bool buttonmode);
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Building. Each add registers its objects once: invisible and deactivated while there is no current state,
    // displayed and visible otherwise.

    /// Throws for an id that is taken or reserved.
    void addState(const std::string& idstate);
    void addStateComponent(const std::string& idstate, std::string_view dobjdef);
    void addStateComponentDobj(const std::string& idstate, const platform::NodePtr& object);
    void addSubchildToState(const std::string& idstate);

    /// @param index  of the object among those the definition names; -1 for all of them. Throws for any other
    ///               index outside the list, before anything is stored.
    void setStateComponentProperty(const std::string& idstate, std::string_view dobjdef, int index,
                                   std::string_view prop, const platform::Value& value);

    /// The value for the child at index i goes to the state "selected_i", which must exist.
    void setSelectedProperty(std::string_view prop, const platform::Value& value);

    /// Manager level when both `idstate` and `dobjdef` are empty, state level with `idstate`, object level with
    /// `dobjdef`. Throws when both are given.
    void setEffect(const std::string& idstate, std::string_view dobjdef, std::shared_ptr<Effect> effect,
                   std::shared_ptr<Effect> effecthide, std::string_view transitionmode, double tempo,
                   double timetransform, platform::Easing effecttransform,
                   std::shared_ptr<CustomTransition> customTransition);

    /// Stores the present value of every accepted property that no state holds yet for its objects, and saves the
    /// container's own values for `syncContainer`.
    void registerPropertySet();

    // Changing and settling.

    /// Hides, shows and tweens; activates and deactivates at once. It does not test whether the state is already
    /// current: the engine does.
    void gotoState(const std::string& idstate);

    /// Hands the change to the container's dynamic-state behaviour.
    void gotoDyn(const std::string& idstate);

    void stopAllEffect();

    /// "" for the current state. `syncDobjAll` syncs every other state first.
    void syncDobj(const std::string& idstate);
    void syncDobjAll(const std::string& idstate);
    void syncContainer();

    // Rollover of a state's roll item.

    void setButtonEffect(const std::string& idstate, std::string_view itemroll, std::shared_ptr<Effect> effectover,
                         std::shared_ptr<Effect> effectout);

    /// Throws when the state has no rollover effect, and changes nothing then.
    void applyButtonEffect(const std::string& idstate);

    // Queries.

    [[nodiscard]] bool stateExists(std::string_view idstate) const;

    /// In the order in which the states were added.
    [[nodiscard]] std::vector<std::string> getListIdstates() const;

    [[nodiscard]] const std::string& id() const { return _id; }
    [[nodiscard]] platform::Container& container() const { return *_container; }
    [[nodiscard]] const std::shared_ptr<platform::Container>& containerPtr() const { return _container; }
    [[nodiscard]] bool buttonmode() const { return _buttonmode; }
    [[nodiscard]] bool dynamiclist() const { return !_dynamicStateDefs.empty(); }
    [[nodiscard]] const std::shared_ptr<Effect>& effect() const { return _effect; }
    [[nodiscard]] const std::shared_ptr<Effect>& effecthide() const { return _effecthide; }
    [[nodiscard]] const TransitionDef& transitionDef() const { return _transitionDef; }
    [[nodiscard]] const Records& records() const { return _records; }

    /// Nothing before the first change.
    [[nodiscard]] const std::optional<std::string>& idstate() const { return _idstate; }

    /// Makes the state current with no change of visibility, no effect and no activation.
    void setIdstate(std::optional<std::string> idstate) { _idstate = std::move(idstate); }

    /// The pointer is over the rollover container; the engine reads and writes it.
    bool buttonover = false;

private:
    struct Resolved;
    class MarginTween;

    [[nodiscard]] State& requireState(std::string_view idstate);
    [[nodiscard]] State* findState(std::string_view idstate);
    void registerObject(const platform::NodePtr& object);
    [[nodiscard]] DisplayObjectInfo* findRecord(const platform::Node& object) const;
    [[nodiscard]] Resolved resolve(State& next, State* previous) const;
    void showRecord(DisplayObjectInfo& record, State& next, double delay);
    void hideRecord(DisplayObjectInfo& record, State* previous, double delay);
    void runPropertyTweens(State& next, State* previous, const Resolved& parameters);
    bool tweenProperty(platform::Node& object, std::string_view prop, const platform::Value& start,
                       const platform::Value& end, double delay, const Resolved& parameters);
    void syncState(State& state);
    void onRollOver();
    void onRollOut();
    [[noreturn]] void refuseEffect() const;

    std::string _id;
    std::shared_ptr<platform::Container> _container;
    bool _buttonmode;
    std::vector<std::unique_ptr<State>> _states; ///< In the order added.
    std::optional<std::string> _idstate;
    std::optional<std::string> _previous;
    Records _records;
    std::shared_ptr<Effect> _effect;
    std::shared_ptr<Effect> _effecthide;
    TransitionDef _transitionDef;
    std::vector<std::shared_ptr<DynamicStateDef>> _dynamicStateDefs;
    TweenManager _tweens;
    std::map<std::string, platform::Value, std::less<>> _savedContainerValues;
    std::map<std::pair<const platform::Node*, std::string>, std::shared_ptr<MarginTween>> _marginTweens;
    /// Expires with the manager, so that a roll item's listeners outliving it do nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace tamblor::framework
