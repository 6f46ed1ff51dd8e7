// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "live.h"
#include "spoken.h"

namespace smk {

namespace {

std::int32_t centreX(const Control& c) { return c.Left + c.Width / 2; }
std::int32_t centreY(const Control& c) { return c.Top + c.Height / 2; }

// A choice still to be made: shown, and its question not done (the wrong ones left over once the
// right ones are chosen are no longer offered).
bool open(const Screen& screen, int c) {
    return screen.state(c).visible && !questionDone(screen, screen.def().control(c).Choice);
}

// The choices of a screen grouped by question, in reading order: every one, or the open ones only.
std::vector<ChoiceGroup> grouped(const Screen& screen, bool visibleOnly) {
    const ScreenDef& def = screen.def();
    std::map<int, std::vector<int>> byQuestion;
    for (std::size_t i = 0; i < def.controls.size(); ++i) {
        const int c = static_cast<int>(i);
        if (def.control(c).Choice > 0 && (!visibleOnly || open(screen, c)))
            byQuestion[def.control(c).Choice].push_back(c);
    }
    std::vector<ChoiceGroup> groups;
    for (auto& [question, items] : byQuestion) {
        std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
            const Control &ca = def.control(a), &cb = def.control(b);
            return ca.Top != cb.Top ? ca.Top < cb.Top : ca.Left < cb.Left;
        });
        ChoiceGroup g{question, {}};
        // A choice joins the current line while its middle lies within the line's height as drawn so
        // far: a small shape beside a large one is on its line, whatever their tops.
        std::int32_t bottom = 0;
        for (int c : items) {
            const Control& k = def.control(c);
            if (g.lines.empty() || centreY(k) >= bottom) {
                g.lines.emplace_back();
                bottom = k.Top + k.Height;
            }
            bottom = std::max(bottom, k.Top + k.Height);
            g.lines.back().push_back(c);
        }
        for (auto& line : g.lines)
            std::stable_sort(line.begin(), line.end(), [&](int a, int b) { return def.control(a).Left < def.control(b).Left; });
        groups.push_back(std::move(g));
    }
    return groups;
}

std::vector<int> flatten(const std::vector<ChoiceGroup>& groups) {
    std::vector<int> order;
    for (const auto& g : groups)
        for (const auto& line : g.lines) order.insert(order.end(), line.begin(), line.end());
    return order;
}

bool visibleChoice(const Screen& screen, int c) {
    return screen.holds(c) && screen.def().control(c).Choice > 0 && open(screen, c);
}

// Up or Down among `pool`: the nearest line of choices below or above, and there the choice nearest
// in the horizontal (the first in reading order of two equally near). A choice lies below when its
// middle is lower by half the larger height of the two, so that a small shape beside a large one
// does not, and when it lies no further to the side than below (the gap between the two, not their
// middles, so that a wide word right below counts); the nearest line holds the nearest such choice
// and those beside it by the same rule.
int verticalStep(const ScreenDef& def, const std::vector<int>& pool, int from, bool down) {
    const Control& f = def.control(from);
    auto below = [&](const Control& k) { return down ? centreY(k) - centreY(f) : centreY(f) - centreY(k); };
    auto aside = [&](const Control& k) { return std::max({0, k.Left - (f.Left + f.Width), f.Left - (k.Left + k.Width)}); };
    std::vector<int> candidates;
    int nearest = -1;
    for (int c : pool) {
        const Control& k = def.control(c);
        if (c == from || 2 * below(k) < std::max(f.Height, k.Height) || aside(k) > below(k)) continue;
        candidates.push_back(c);
        if (nearest < 0 || below(k) < below(def.control(nearest))) nearest = c;
    }
    if (nearest < 0) return from;
    const Control& n = def.control(nearest);
    int best = nearest;
    for (int c : candidates) {
        const Control& k = def.control(c);
        if (2 * std::abs(centreY(k) - centreY(n)) < std::max(k.Height, n.Height) &&
            std::abs(centreX(k) - centreX(f)) < std::abs(centreX(def.control(best)) - centreX(f)))
            best = c;
    }
    return best;
}

// Up or Down: within the question of `from` first (a quarter of the screen, a house), then among all.
int verticalStep(const Screen& screen, int from, bool down) {
    const ScreenDef& def = screen.def();
    const std::vector<ChoiceGroup> groups = grouped(screen, true);
    for (const ChoiceGroup& g : groups)
        if (g.question == def.control(from).Choice)
            if (const int to = verticalStep(def, flatten({g}), from, down); to != from) return to;
    return verticalStep(def, flatten(groups), from, down);
}

}  // namespace

std::vector<ChoiceGroup> choiceGroups(const Screen& screen) { return grouped(screen, true); }

std::vector<int> choicesInOrder(const Screen& screen) { return flatten(grouped(screen, true)); }

int stepChoice(const Screen& screen, int from, Step step) {
    const std::vector<int> order = choicesInOrder(screen);
    if (order.empty()) return -1;
    if (!visibleChoice(screen, from)) return order.front();
    if (step == Step::Up || step == Step::Down) return verticalStep(screen, from, step == Step::Down);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const auto pos = std::find(order.begin(), order.end(), from) - order.begin();
    return order[static_cast<std::size_t>((pos + (step == Step::Right ? 1 : n - 1)) % n)];
}

int nearestChoice(const Screen& screen, int chosen) {
    if (visibleChoice(screen, chosen)) return chosen;
    if (!screen.holds(chosen) || screen.def().control(chosen).Choice <= 0) return stepChoice(screen, -1, Step::Right);
    const std::vector<ChoiceGroup> all = grouped(screen, false);
    const std::vector<int> order = flatten(all);
    const int question = screen.def().control(chosen).Choice;
    const auto pos = std::find(order.begin(), order.end(), chosen) - order.begin();
    auto sameQuestion = [&](int c) { return screen.def().control(c).Choice == question; };
    // The rest of the question after it, then before it (nearest first).
    for (auto k = pos + 1; k < static_cast<std::ptrdiff_t>(order.size()) && sameQuestion(order[static_cast<std::size_t>(k)]); ++k)
        if (open(screen, order[static_cast<std::size_t>(k)])) return order[static_cast<std::size_t>(k)];
    for (auto k = pos - 1; k >= 0 && sameQuestion(order[static_cast<std::size_t>(k)]); --k)
        if (open(screen, order[static_cast<std::size_t>(k)])) return order[static_cast<std::size_t>(k)];
    // Then the following questions, wrapping round.
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    for (std::ptrdiff_t k = 1; k < n; ++k) {
        const int c = order[static_cast<std::size_t>((pos + k) % n)];
        if (open(screen, c)) return c;
    }
    return -1;
}

bool Selection::step(const Screen& screen, Step s) {
    const int next = stepChoice(screen, item_, s);
    const bool moved = next != item_;
    item_ = next;
    return moved;
}

bool Selection::choose(Screen& screen) {
    if (!visibleChoice(screen, item_)) return false;
    screen.click(item_);
    item_ = nearestChoice(screen, item_);
    return true;
}

bool Selection::settle(const Screen& screen) {
    if (item_ < 0 || visibleChoice(screen, item_)) return false;
    item_ = nearestChoice(screen, item_);
    return true;
}

}  // namespace smk
