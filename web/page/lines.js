// The lines window: the Trace and Program output hold the lines of the
// rows up to the step in view, so that a later step is not given away
// before it is reached, and of at most heldRows of them, so that drawing
// costs the same however long the history. The planner says what to drop,
// what to fetch from the engine and what to append; applying the plan gives
// the lines held next. Both are pure: the engine is asked by the caller.

/** @typedef {import('./engine.js').TraceLine} TraceLine */
/** @typedef {import('./engine.js').OutputLine} OutputLine */

/** The most rows whose lines are held. */
export const heldRows = 200;

/**
 * The lines held: those of rows `from` to `to` (none while `to` < `from`),
 * the Trace's header apart. `generation` changes whenever they are replaced
 * as a whole rather than changed at their ends.
 * @typedef {{ from: number, to: number, header: TraceLine | null, trace: TraceLine[], output: OutputLine[],
 *   generation: number }} HeldLines
 */

/** @type {HeldLines} */
export const noLines = { from: 0, to: -1, header: null, trace: [], output: [], generation: 0 };

/**
 * What to do to hold the lines of the rows up to `target`.
 * - replace: drop every line held and fetch `fetch` anew (the cells changed
 *   width, a new session began, the target lies far from what is held, or
 *   it needs rows before those held);
 * - otherwise keep rows `from` to `to` of those held, then append the lines
 *   the answer brought (`append`) or those fetched (`fetch`).
 * @typedef {{ replace: boolean, from: number, to: number, fetch: [number, number] | null, append: boolean }} LinesPlan
 *
 * @param {{ from: number, to: number }} held  the rows held
 * @param {number} target  the step in view, the last row to hold
 * @param {{ rewrite?: boolean, brought?: number }} [answer]  whether the
 *   engine's answer makes the lines out of date, and the row whose lines it
 *   brought (an operation's answer brings its new row's)
 * @returns {LinesPlan}
 */
export function planLines(held, target, { rewrite = false, brought = -1 } = {}) {
    const from = Math.max(0, target - heldRows + 1);
    const holdsAny = held.to >= held.from;
    // A step back may need rows before those held (the window slid past
    // them on the way forward): those are fetched anew with the rest.
    if (rewrite || !holdsAny || from < held.from || target > held.to + heldRows) {
        return { replace: true, from, to: target, fetch: [from, target], append: false };
    }
    const keptFrom = Math.max(held.from, from);
    if (target <= held.to) return { replace: false, from: keptFrom, to: target, fetch: null, append: false };
    // The answer's own lines are those of the one row after the lines held.
    if (brought === target && held.to === target - 1) {
        return { replace: false, from: keptFrom, to: target, fetch: null, append: true };
    }
    return { replace: false, from: keptFrom, to: target, fetch: [held.to + 1, target], append: false };
}

/**
 * The lines held after `plan`, given the lines fetched (when it asks for
 * some) or those the answer brought (when it appends them).
 * @param {HeldLines} held
 * @param {LinesPlan} plan
 * @param {{ trace: TraceLine[], output: OutputLine[] } | null} added
 * @returns {HeldLines}
 */
export function applyLines(held, plan, added) {
    if ((plan.fetch !== null || plan.append) && added === null) throw new Error('the plan needs lines that were not given');
    const traceAdded = added?.trace ?? [];
    const header = traceAdded.find((line) => line.kind === 'header') ?? held.header;
    /** @param {{ row: number }} line */
    const kept = (line) => !plan.replace && line.row >= plan.from && line.row <= plan.to;
    return {
        from: plan.from,
        to: plan.to,
        header,
        trace: [...held.trace.filter(kept), ...traceAdded.filter((line) => line.kind !== 'header')],
        output: [...held.output.filter(kept), ...(added?.output ?? [])],
        generation: plan.replace ? held.generation + 1 : held.generation,
    };
}
