// The lines window: the Trace and Program output hold the lines of the
// rows up to the step in view, so that a later step is not given away
// before it is reached, and of at most heldRows rows and about heldLines
// lines, so that drawing costs the same however long the history and
// however many lines its rows have (a print at capacity 64 has 66 in each).
// The planner says what to drop, what to fetch from the engine and what to
// append; applying a plan gives the lines held next. All of it is pure: the
// engine is asked by the caller, through `fetch`.

/** @typedef {import('./engine.js').TraceLine} TraceLine */
/** @typedef {import('./engine.js').OutputLine} OutputLine */
/** @typedef {import('./engine.js').Lines} Lines */

/** The most rows whose lines are held. */
export const heldRows = 200;

/** The most lines held, Trace and Program output together, beyond the lines
 * of the row in view, which are always held. */
export const heldLines = 1200;

/** The rows asked for at a time: a step forward of more than this, or a
 * jump, fetches the rows before the target this many at a time, until the
 * window is full. */
export const fetchedRows = 16;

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
 * What an answer of the engine says of the lines: whether it makes those
 * held out of date, and the row whose lines it brought (an operation's
 * answer brings its new row's).
 * @typedef {{ rewrite?: boolean, brought?: number }} LinesNews
 *
 * @param {{ from: number, to: number }} held  the rows held
 * @param {number} target  the step in view, the last row to hold
 * @param {LinesNews} [news]
 * @returns {LinesPlan}
 */
export function planLines(held, target, { rewrite = false, brought = -1 } = {}) {
    const holdsAny = held.to >= held.from;
    if (rewrite || !holdsAny || target < held.from || target > held.to + fetchedRows) {
        const from = Math.max(0, target - fetchedRows + 1);
        return { replace: true, from, to: target, fetch: [from, target], append: false };
    }
    const keptFrom = Math.max(held.from, target - heldRows + 1);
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
 * @param {Lines | null} added
 * @returns {HeldLines}
 */
export function applyLines(held, plan, added) {
    if ((plan.fetch !== null || plan.append) && added === null) throw new Error('the plan needs lines that were not given');
    const traceAdded = added?.trace ?? [];
    /** @param {{ row: number }} line */
    const kept = (line) => !plan.replace && line.row >= plan.from && line.row <= plan.to;
    return {
        from: plan.from,
        to: plan.to,
        header: traceAdded.find((line) => line.kind === 'header') ?? held.header,
        trace: [...held.trace.filter(kept), ...traceAdded.filter((line) => line.kind !== 'header')],
        output: [...held.output.filter(kept), ...(added?.output ?? [])],
        generation: plan.replace ? held.generation + 1 : held.generation,
    };
}

/** @param {HeldLines} held */
const lineCount = (held) => held.trace.length + held.output.length;

/**
 * The rows before those held to fetch next while the window has room for
 * them, or null when it is full or reaches the fresh queue.
 * @param {HeldLines} held
 * @returns {[number, number] | null}
 */
export function earlierRows(held) {
    if (held.from === 0 || held.to - held.from + 1 >= heldRows || lineCount(held) >= heldLines) return null;
    return [Math.max(0, held.from - fetchedRows, held.to - heldRows + 1), held.from - 1];
}

/**
 * The lines of earlier rows put before those held.
 * @param {HeldLines} held
 * @param {[number, number]} rows
 * @param {Lines} added
 * @returns {HeldLines}
 */
export function prependLines(held, [from], added) {
    return {
        ...held,
        from,
        header: added.trace.find((line) => line.kind === 'header') ?? held.header,
        trace: [...added.trace.filter((line) => line.kind !== 'header'), ...held.trace],
        output: [...added.output, ...held.output],
    };
}

/**
 * The oldest rows dropped while the lines held are more than heldLines;
 * the row in view always stays.
 * @param {HeldLines} held
 * @returns {HeldLines}
 */
export function trimLines(held) {
    let { from } = held;
    let count = lineCount(held);
    if (count <= heldLines) return held;
    /** @type {Map<number, number>} */
    const perRow = new Map();
    for (const line of [...held.trace, ...held.output]) perRow.set(line.row, (perRow.get(line.row) ?? 0) + 1);
    while (from < held.to && count - (perRow.get(from) ?? 0) >= heldLines) {
        count -= perRow.get(from) ?? 0;
        from += 1;
    }
    /** @param {{ row: number }} line */
    const kept = (line) => line.row >= from;
    return { ...held, from, trace: held.trace.filter(kept), output: held.output.filter(kept) };
}

/**
 * The lines to hold for the step `target`: the plan followed, the rows
 * before it fetched while there is room, the oldest dropped past the
 * budget. `fetch(from, to)` asks the engine for the lines of rows from to to.
 * @param {HeldLines} held
 * @param {number} target
 * @param {LinesNews & { lines?: Lines }} news  what an answer said, and the lines it brought
 * @param {(from: number, to: number) => Lines} fetch
 * @returns {HeldLines}
 */
export function followLines(held, target, news, fetch) {
    const plan = planLines(held, target, news);
    let added = null;
    if (plan.fetch !== null) added = fetch(plan.fetch[0], plan.fetch[1]);
    else if (plan.append) added = news.lines ?? null;
    let next = applyLines(held, plan, added);
    for (let rows = earlierRows(next); rows !== null; rows = earlierRows(next)) next = prependLines(next, rows, fetch(rows[0], rows[1]));
    return trimLines(next);
}
