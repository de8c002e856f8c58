/*
 * Drives one start through the supplied steps: the panel is hidden before the start, and sorting
 * and saving happen only after the start succeeds.
 */
#include "core/items/StartRules.h"

namespace mivra {

StartOutcome StartWithRules(const StartOptions& options, StartSteps& steps) {
    if (options.executeHide && !options.searching) steps.HidePanel();
    StartOutcome outcome;
    outcome.started = steps.Start();
    if (!outcome.started) return outcome;  // nothing happened: nothing to save
    // Short-circuit: in command mode, or without sortByCount, SortByCount is never called.
    outcome.reordered = options.sortByCount && !options.commandMode && steps.SortByCount();
    steps.Save();
    return outcome;
}

}  // namespace mivra
