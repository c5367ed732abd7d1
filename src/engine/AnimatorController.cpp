#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/Log.h"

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

template <class T, class Key>
std::uint32_t IndexOf(const std::vector<T>& items, std::string_view name, Key key) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (key(items[i]) == name) return static_cast<std::uint32_t>(i);
    return AnimatorController::kNone;
}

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
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = std::move(desc.name);

    for (AnimatorState& s : desc.states) {
        if (s.name.empty() || c->FindState(s.name) != kNone) {
            log.Write(where + "a state named " + Quote(s.name) +
                      (s.name.empty() ? " has no name" : " is declared twice") + "; it was left out");
            continue;
        }
        State st;
        st.name = std::move(s.name);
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
            if (!(e.time >= 0.0f && e.time <= s.length)) {
                log.Write(where + "event " + Quote(e.operation) + " of state " + Quote(st.name) +
                          " lies outside its clip; it was moved to the nearest end");
                e.time = e.time > s.length ? s.length : 0.0f;
            }
            st.events.push_back(std::move(e));
        }
        std::stable_sort(st.events.begin(), st.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        c->states_.push_back(std::move(st));
    }
    if (c->states_.empty()) {
        log.Write(where + "has no state; give it at least one");
        return nullptr;
    }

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
    auto declareTrigger = [&c](const std::string& name) {
        std::uint32_t i = c->FindTrigger(name);
        if (i != kNone) return i;
        c->triggers_.push_back(name);
        return static_cast<std::uint32_t>(c->triggers_.size() - 1);
    };
    for (const std::string& t : desc.triggers)
        if (!t.empty()) declareTrigger(t);

    for (AnimatorTransition& t : desc.transitions) {
        Transition tr;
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
        if (t.trigger.empty() && t.conditions.empty() && !t.hasExitTime) {
            log.Write(
                where + "the transition to " + Quote(t.to) +
                " has no trigger, condition or exit time, so it would be taken every frame; it was left out");
            continue;
        }
        if (!t.trigger.empty()) tr.trigger = declareTrigger(t.trigger);
        for (const AnimatorCondition& cond : t.conditions) {
            std::uint32_t f = c->FindFloat(cond.parameter);
            if (f == kNone) {
                c->floats_.push_back({cond.parameter, 0.0f});
                f = static_cast<std::uint32_t>(c->floats_.size() - 1);
            }
            tr.conditions.push_back({f, cond.comparison, cond.threshold});
        }
        tr.hasExitTime = t.hasExitTime;
        tr.canTransitionToSelf = t.canTransitionToSelf;
        const auto index = static_cast<std::uint32_t>(c->transitions_.size());
        c->transitions_.push_back(std::move(tr));
        if (any) {
            c->anyState_.push_back(index);
        } else {
            State& from = c->states_[c->transitions_.back().from];
            from.transitions.push_back(index);
        }
    }
    for (State& s : c->states_)
        for (std::uint32_t i : s.transitions) s.hasExitTimeTransition |= c->transitions_[i].hasExitTime;
    for (std::uint32_t i : c->anyState_)
        if (c->transitions_[i].hasExitTime)
            for (State& s : c->states_) s.hasExitTimeTransition = true;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromXml(std::string_view text, Log& log) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child("controller");
    if (!ok || !root) {
        log.Write(std::string("AnimatorController: the text is not a <controller> document (") +
                  ok.description() + ")");
        return nullptr;
    }
    AnimatorControllerDesc d;
    d.name = root.attribute("name").as_string();
    d.defaultState = root.attribute("default").as_string();
    for (pugi::xml_node n : root.children("float"))
        d.floats.push_back({n.attribute("name").as_string(), n.attribute("default").as_float(0.0f)});
    for (pugi::xml_node n : root.children("trigger"))
        d.triggers.emplace_back(n.attribute("name").as_string());
    for (pugi::xml_node n : root.children("state")) {
        AnimatorState s;
        s.name = n.attribute("name").as_string();
        s.length = n.attribute("length").as_float(1.0f);
        s.loop = n.attribute("loop").as_bool(false);
        s.speed = n.attribute("speed").as_float(1.0f);
        for (pugi::xml_node e : n.children("event"))
            s.events.push_back({e.attribute("time").as_float(0.0f), e.attribute("operation").as_string()});
        d.states.push_back(std::move(s));
    }
    for (pugi::xml_node n : root.children("transition")) {
        AnimatorTransition t;
        t.from = n.attribute("from").as_string();
        t.to = n.attribute("to").as_string();
        t.trigger = n.attribute("trigger").as_string();
        t.hasExitTime = n.attribute("exitTime").as_bool(false);
        t.canTransitionToSelf = n.attribute("toSelf").as_bool(true);
        for (pugi::xml_node cn : n.children("condition")) {
            AnimatorCondition cond;
            cond.parameter = cn.attribute("parameter").as_string();
            if (pugi::xml_attribute less = cn.attribute("less")) {
                cond.comparison = AnimatorComparison::Less;
                cond.threshold = less.as_float();
            } else {
                cond.comparison = AnimatorComparison::Greater;
                cond.threshold = cn.attribute("greater").as_float();
            }
            t.conditions.push_back(std::move(cond));
        }
        d.transitions.push_back(std::move(t));
    }
    return Create(std::move(d), log);
}

}  // namespace engine
