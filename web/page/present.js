// What the page says of its state, as text: the step count, the ring's
// caption and explanation, the command, the address, the notes and the
// status line. Pure functions of the state and the catalogue, so that the
// Node tests read exactly what the page shows.

import { newestStep } from './state.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./texts.js').Texts} Texts */
/** @typedef {import('./engine.js').Row} Row */

/**
 * The motions of the rules, as rules.json gives them: what the ring draws
 * for a step, and whether the rule starts the ring again at slot 0.
 * @typedef {Record<string, { motion?: { kind: string, value: string, hand?: string } }>} RuleMotions
 */

/** @param {Texts} texts @param {PageState} state */
export const stepCount = ({ say }, state) => say('stepper.step-count', { step: state.step, last: newestStep(state) });

/** The row of the step in view; the state always has one once the engine answered. @param {PageState} state */
export function rowInView(state) {
    if (state.row === null) throw new Error('no row in view yet');
    return state.row;
}

/**
 * A row as the page's sentences name it: the fresh queue, an operation
 * refused, a get with the value it returned (as its label, get -> 1, or
 * in the language's words), or the row's label (put 1, print), in which the
 * words are the operations' own.
 * @param {Texts} texts
 * @param {Row} row
 */
export function rowName({ say }, row) {
    if (row.kind === 'fresh') return say('ring.fresh-name');
    if (!row.accepted) return say('ring.refused-name', { operation: row.operation });
    return row.kind === 'get' ? say('ring.taken-name', { label: row.label, operation: row.operation, value: row.value }) : row.label;
}

/** @param {Texts} texts @param {PageState} state */
export function caption(texts, state) {
    const row = rowInView(state);
    const values = { operation: rowName(texts, row), first: row.first, last: row.last, count: row.count, capacity: row.slots.length };
    return row.kind === 'fresh' ? texts.say('ring.caption-fresh', values) : texts.say('ring.caption', values);
}

/**
 * The sentence beside the ring: the rule the step followed, and why an
 * empty queue starts again at slot 0, said where a learner meets it: after
 * the get that empties the queue, and at the put that restarts.
 * @param {Texts} texts
 * @param {PageState} state
 * @param {RuleMotions} rules
 */
export function explanation({ say, ruleTitle }, state, rules) {
    const row = rowInView(state);
    if (row.kind === 'fresh') return say('ring.fresh');
    if (row.rule === '') return say('ring.print');
    const restarted = rules[row.rule]?.motion?.kind === 'restart' && state.step > 0 && state.before !== null && state.before.last >= 0;
    let why = '';
    if (restarted) why = say('ring.restarted');
    else if (row.kind === 'get' && row.accepted && row.count === 0) why = say('ring.emptied', { first: row.first });
    return [ruleTitle(row.rule), why].filter(Boolean).join(' ');
}

/**
 * The command queue-trace prints the same trace for; without an operation
 * it would read them from standard input, so it gets none.
 * @param {PageState} state
 */
export function command(state) {
    const capacity = state.session?.capacity ?? 0;
    return state.operations.length === 0 ? `queue-trace ${capacity} </dev/null` : ['queue-trace', String(capacity), ...state.operations].join(' ');
}

/** The most operations the page shows of the command. */
export const shownOperations = 200;

/**
 * The command as the page shows it: whole while it is short; a long one
 * by its first and last operations, since Copy command copies it all.
 * @param {Texts} texts
 * @param {PageState} state
 */
export function shownCommand({ sayCount }, state) {
    const { operations } = state;
    if (operations.length <= shownOperations) return command(state);
    const ends = shownOperations / 2;
    return ['queue-trace', String(state.session?.capacity ?? 0), ...operations.slice(0, ends), '...',
        ...operations.slice(-ends), sayCount('operations.command-cut', operations.length, { operations: operations.length })].join(' ');
}

/** What the last operation set aside or Undo brought back. @param {Texts} texts @param {PageState} state */
export function stepNote({ sayCount }, state) {
    const { note } = state;
    if (note === null) return '';
    const { dropped, restored, step } = note;
    if (dropped > 0) return sayCount('stepper.continued', dropped, { step, dropped });
    return sayCount('stepper.restored', restored, { restored });
}

/**
 * The capacity hint: the engine's limits, and a Capacity typed but not yet
 * applied.
 * @param {Texts} texts
 * @param {PageState} state
 * @param {string} typed  what the Capacity field holds
 */
export function capacityHint({ sayCount }, state, typed) {
    if (state.session === null) return { text: '', pending: false };
    const { smallestCapacity, largestCapacity } = state.session.limits;
    const pending = typed !== String(state.session.capacity);
    const values = { smallest: smallestCapacity, largest: largestCapacity, capacity: state.session.capacity };
    const text = pending ? sayCount('operations.capacity-pending', largestCapacity, values) : sayCount('operations.capacity-hint', largestCapacity, values);
    return { text, pending };
}

/**
 * What a screen reader hears of the step in view: which step, what it did
 * and to which slot, the rule it followed, and the count.
 * @param {Texts} texts
 * @param {PageState} state
 * @param {RuleMotions} rules
 */
export function heardStep(texts, state, rules) {
    const row = rowInView(state);
    const values = { step: state.step, last: newestStep(state), operation: rowName(texts, row), slot: row.slot,
        explanation: explanation(texts, state, rules), count: row.count, capacity: row.slots.length };
    if (row.slot < 0) return texts.say('stepper.heard', values);
    if (row.kind === 'put') return texts.say('stepper.heard-into', values);
    return texts.say('stepper.heard-from', values);
}

/**
 * The note under the stepper while an earlier step is in view: in an
 * exercise stepping only looks, since the next question runs from the
 * exercise's own step.
 * @param {Texts} texts
 * @param {PageState} state
 */
export function viewingNote({ say }, state) {
    if (state.step === newestStep(state)) return '';
    return state.practice.exercise ? say('stepper.viewing-exercise') : say('stepper.viewing');
}

/**
 * The catalogue's words for a question of a prediction, by its name.
 * @type {Record<string, (say: Texts['say']) => string>}
 */
const questionLabels = {
    outcome: (say) => say('practice.outcome'), slot: (say) => say('practice.slot'), value: (say) => say('practice.value'),
    first: (say) => say('practice.first'), last: (say) => say('practice.last'), count: (say) => say('practice.count'),
    removed: (say) => say('practice.removed'), never: (say) => say('practice.never'),
};

/** A question of a prediction in words. @param {Texts} texts @param {string} name */
export const questionLabel = ({ say }, name) => questionLabels[name](say);
