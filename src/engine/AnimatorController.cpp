/*
 * Turns a controller description into a state machine whose names have been resolved to indices,
 * so that playing it needs no name lookups between states, transitions and parameters. FromXml
 * only fills a description and hands it to Create, so both routes pass the same checks. Create
 * works in a fixed order: states first, then declared floats and triggers, then transitions, which
 * look all of these up. Rejected pieces are skipped before they are stored, so an index, once
 * handed out, stays valid.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/XmlDocument.h"

namespace engine {

namespace {

std::string Quote(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q.append(s);
    q += '"';
    return q;
}

// Linear search that returns the first match, or kNone. Create also runs it on half-filled lists
// to detect duplicates.
template <class T, class Key>
std::uint32_t IndexOf(const std::vector<T>& items, std::string_view name, Key key) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (key(items[i]) == name) return static_cast<std::uint32_t>(i);
    return AnimatorController::kNone;
}

// An attribute read as a number, as a flag ("1", "true", "yes" by their first letter) or as
// text; the fallback only when the attribute is absent.
float AttributeNumber(const XmlNode& n, std::string_view name, float fallback) {
    const std::string* value = n.Attribute(name);
    // Text that is not a number reads as 0, not as the fallback, and trailing text is ignored:
    // "1.5s" gives 1.5.
    return value ? std::strtof(value->c_str(), nullptr) : fallback;
}

bool AttributeFlag(const XmlNode& n, std::string_view name, bool fallback) {
    const std::string* value = n.Attribute(name);
    if (!value) return fallback;
    // front() needs a non-empty string, so an attribute that is present but empty reads as false,
    // even where the fallback is true.
    const char first = value->empty() ? '\0' : value->front();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

std::string AttributeText(const XmlNode& n, std::string_view name) { return std::string(n.AttributeOr(name, "")); }

}  // namespace

std::uint32_t AnimatorController::FindState(std::string_view name) const {
    return IndexOf(states_, name, [](const State& s) -> const std::string& { return s.name; });
}

std::uint32_t AnimatorController::FindTrigger(std::string_view name) const {
    return IndexOf(triggers_, name, [](const std::string& s) -> const std::string& { return s; });
}

std::uint32_t AnimatorController::FindFloat(std::string_view name) const {
    return IndexOf(floats_, name, [](const AnimatorFloat& f) -> const std::string& { return f.name; });
}

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerDesc desc, Log& log) {
    const std::string where = "AnimatorController " + Quote(desc.name) + ": ";
    // The constructor is private, which rules out std::make_shared. The pointer becomes one to
    // const only on return, after everything is filled in.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = std::move(desc.name);

    for (AnimatorState& s : desc.states) {
        // FindState sees only the states kept so far, so the first declaration of a name wins and
        // later ones are dropped with their events.
        if (s.name.empty() || c->FindState(s.name) != kNone) {
            log.Write(where + "a state named " + Quote(s.name) +
                      (s.name.empty() ? " has no name" : " is declared twice") + "; it was left out");
            continue;
        }
        State st;
        st.name = std::move(s.name);
        // The negated comparison also catches NaN, which fails every comparison. Infinity is set
        // to 0 as well. This must come before the loop and event checks, which rely on the
        // corrected length.
        if (!(s.length >= 0.0f) || !std::isfinite(s.length)) {
            log.Write(where + "state " + Quote(st.name) +
                      " has a clip length below 0; it plays as 0 seconds");
            s.length = 0.0f;
        }
        st.length = s.length;
        st.loop = s.loop;
        if (st.loop && st.length <= 0.0) {
            // A loop of no length would repeat without end within one frame.
            log.Write(where + "state " + Quote(st.name) +
                      " loops a clip of no length; it plays once instead");
            st.loop = false;
        }
        // Same form as the length test: NaN and infinity end up at speed 0 along with negative
        // values.
        if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) {
            log.Write(where + "state " + Quote(st.name) + " has a negative speed; it plays at speed 0");
            s.speed = 0.0f;
        }
        st.speed = s.speed;
        for (AnimationEvent& e : s.events) {
            if (e.operation.empty()) {
                log.Write(where + "an event of state " + Quote(st.name) +
                          " names no operation; it was left out");
                continue;
            }
            // In a clip of 0.5 seconds, an event at 0.7 moves to 0.5 and one at -0.1 moves to 0.
            // NaN also fails the test and lands on 0.
            if (!(e.time >= 0.0f && e.time <= s.length)) {
                log.Write(where + "event " + Quote(e.operation) + " of state " + Quote(st.name) +
                          " lies outside its clip; it was moved to the nearest end");
                e.time = e.time > s.length ? s.length : 0.0f;
            }
            st.events.push_back(std::move(e));
        }
        // The sort is stable, so events that share a time keep their declared order. It has to
        // follow the clamping above, which changes times.
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        c->states_.push_back(std::move(st));
    }
    if (c->states_.empty()) {
        log.Write(where + "has no state; give it at least one");
        return nullptr;
    }

    // With no name given, defaultState_ keeps its initial 0, the first state kept. The lookup has
    // to wait until all states are in, and a name whose state was left out falls back to 0 too.
    if (!desc.defaultState.empty()) {
        c->defaultState_ = c->FindState(desc.defaultState);
        if (c->defaultState_ == kNone) {
            log.Write(where + "the default state " + Quote(desc.defaultState) +
                      " is not one of its states; " + Quote(c->states_.front().name) + " is used");
            c->defaultState_ = 0;
        }
    }

    for (AnimatorFloat& f : desc.floats) {
        if (f.name.empty() || c->FindFloat(f.name) != kNone) {
            log.Write(where + "float " + Quote(f.name) + " is empty or declared twice; it was left out");
            continue;
        }
        c->floats_.push_back(std::move(f));
    }
    // Returns the index of an existing trigger or appends a new one, so naming a trigger both in
    // the list and in several transitions yields a single entry.
    auto declareTrigger = [&c](const std::string& name) {
        std::uint32_t i = c->FindTrigger(name);
        if (i != kNone) return i;
        c->triggers_.push_back(name);
        return static_cast<std::uint32_t>(c->triggers_.size() - 1);
    };
    for (const std::string& t : desc.triggers)
        if (!t.empty()) declareTrigger(t);

    // Runs after the floats are stored, so a condition on a declared float finds it with its own
    // default instead of adding a second entry at 0.
    for (AnimatorTransition& t : desc.transitions) {
        Transition tr;
        // "Any" is reserved here: it means any state even if a state bears that name. tr.from then
        // stays kNone.
        const bool any = t.from.empty() || t.from == "Any";
        if (!any) {
            tr.from = c->FindState(t.from);
            if (tr.from == kNone) {
                log.Write(where + "a transition leaves " + Quote(t.from) +
                          ", which is not one of its states; it was left out");
                continue;
            }
        }
        tr.to = c->FindState(t.to);
        if (tr.to == kNone) {
            log.Write(where + "a transition goes to " + Quote(t.to) +
                      ", which is not one of its states; it was left out");
            continue;
        }
        // An exit time alone is enough to keep a transition: it limits the change to the moments
        // when the clip is at its end.
        if (t.trigger.empty() && t.conditions.empty() && !t.hasExitTime) {
            log.Write(
                where + "the transition to " + Quote(t.to) +
                " has no trigger, condition or exit time, so it would be taken every frame; it was left out");
            continue;
        }
        if (!t.trigger.empty()) tr.trigger = declareTrigger(t.trigger);
        for (const AnimatorCondition& cond : t.conditions) {
            // A float known only from conditions is added on first use; later conditions that name
            // it get the same index.
            std::uint32_t f = c->FindFloat(cond.parameter);
            if (f == kNone) {
                c->floats_.push_back({cond.parameter, 0.0f});
                f = static_cast<std::uint32_t>(c->floats_.size() - 1);
            }
            tr.conditions.push_back({f, cond.comparison, cond.threshold});
        }
        tr.hasExitTime = t.hasExitTime;
        tr.canTransitionToSelf = t.canTransitionToSelf;
        // Taken before the push, so it equals the position the transition is about to get: with 3
        // stored, the new one is number 3. Skipped transitions never reach this point and leave no
        // gaps.
        const auto index = static_cast<std::uint32_t>(c->transitions_.size());
        c->transitions_.push_back(std::move(tr));
        if (any) {
            c->anyState_.push_back(index);
        } else {
            // tr has been moved from, so the source is read back from the stored copy. The states
            // list no longer grows here, which keeps the reference valid.
            State& from = c->states_[c->transitions_.back().from];
            from.transitions.push_back(index);
        }
    }
    // Sums up per state whether an exit-time transition can leave it, so that a reader need not
    // scan the lists. One such transition among several is enough.
    for (State& s : c->states_)
        for (std::uint32_t i : s.transitions) s.hasExitTimeTransition |= c->transitions_[i].hasExitTime;
    // An any-state transition can leave from every state, so a single one with an exit time sets
    // the flag on all of them.
    for (std::uint32_t i : c->anyState_)
        if (c->transitions_[i].hasExitTime)
            for (State& s : c->states_) s.hasExitTimeTransition = true;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromXml(std::string_view text, Log& log) {
    XmlDocument doc;
    const bool parsed = doc.Parse(text);
    const XmlNode root = doc.root();
    // Two failures share this branch: text that does not parse, reported with the parser's error,
    // and a well-formed document with another root, reported with that root's name.
    if (!parsed || root.name() != "controller") {
        log.Write("AnimatorController: the text is not a <controller> document (" +
                  (parsed ? "the root is <" + root.name() + ">" : doc.error()) + ")");
        return nullptr;
    }
    AnimatorControllerDesc d;
    d.name = AttributeText(root, "name");
    d.defaultState = AttributeText(root, "default");
    // Elements are collected by kind, so a transition may stand before the states it names in the
    // text. Nothing is checked here; missing names arrive in Create as empty strings.
    for (const XmlNode n : root.Children("float"))
        d.floats.push_back({AttributeText(n, "name"), AttributeNumber(n, "default", 0.0f)});
    for (const XmlNode n : root.Children("trigger")) d.triggers.push_back(AttributeText(n, "name"));
    for (const XmlNode n : root.Children("state")) {
        AnimatorState s;
        s.name = AttributeText(n, "name");
        s.length = AttributeNumber(n, "length", 1.0f);
        s.loop = AttributeFlag(n, "loop", false);
        s.speed = AttributeNumber(n, "speed", 1.0f);
        for (const XmlNode e : n.Children("event"))
            s.events.push_back({AttributeNumber(e, "time", 0.0f), AttributeText(e, "operation")});
        d.states.push_back(std::move(s));
    }
    for (const XmlNode n : root.Children("transition")) {
        AnimatorTransition t;
        t.from = AttributeText(n, "from");
        t.to = AttributeText(n, "to");
        t.trigger = AttributeText(n, "trigger");
        t.hasExitTime = AttributeFlag(n, "exitTime", false);
        t.canTransitionToSelf = AttributeFlag(n, "toSelf", true);
        for (const XmlNode cn : n.Children("condition")) {
            AnimatorCondition cond;
            cond.parameter = AttributeText(cn, "parameter");
            // The mere presence of "less" decides, so it wins when both attributes are given. With
            // neither, the condition reads as greater than 0.
            if (cn.Attribute("less")) {
                cond.comparison = AnimatorComparison::Less;
                cond.threshold = AttributeNumber(cn, "less", 0.0f);
            } else {
                cond.comparison = AnimatorComparison::Greater;
                cond.threshold = AttributeNumber(cn, "greater", 0.0f);
            }
            t.conditions.push_back(std::move(cond));
        }
        d.transitions.push_back(std::move(t));
    }
    return Create(std::move(d), log);
}

}  // namespace engine
