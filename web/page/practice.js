// Practice: predict before you see. With practice on, an operation asked
// for on the page does not run at once: the learner first says what it will
// do (refused or not; for a put the slot written, for a get the value, and
// first, last and count after; for print how many slots it lists as
// removed and as never written), then the operation runs in the engine and
// its answer stands beside the prediction, with the rule that fired. The
// right answer is always the engine's row; nothing is worked out here.
//
// An exercise is a link: a scenario to start from (ops) and the operations
// to predict (practice), e.g. #capacity=3&ops=put+1,put+2&practice=put+3,put+4.

/** @typedef {import('./engine.js').Row} Row */

/**
 * The questions, each with where the engine's row holds its answer; a slot
 * or a value is asked only of an operation that is done.
 * @type {Record<string, { engine: (row: Row) => number | string, onlyIfDone?: boolean }>}
 */
const questions = {
    outcome: { engine: (row) => (row.accepted ? 'done' : 'refused') },
    slot: { engine: (row) => row.slot, onlyIfDone: true },
    value: { engine: (row) => row.value, onlyIfDone: true },
    first: { engine: (row) => row.first },
    last: { engine: (row) => row.last },
    count: { engine: (row) => row.count },
    removed: { engine: (row) => slotsIn(row, 'removed') },
    never: { engine: (row) => slotsIn(row, 'never-written') },
};

/** @param {Row} row @param {string} state */
const slotsIn = (row, state) => row.slots.filter((slot) => slot.state === state).length;

/**
 * The kind of an operation given by the engine's words: the first word,
 * which names it as the rows' kind does.
 * @param {string} words
 */
export const kindOfWords = (words) => words.split(' ')[0];

/** Every question's name, in the form's order. */
export const questionNames = Object.keys(questions);

/**
 * What is asked of each kind of operation, by the kind the engine's rows
 * give.
 * @type {Record<string, string[]>}
 */
export const askedOf = {
    put: ['outcome', 'slot', 'first', 'last', 'count'],
    get: ['outcome', 'value', 'first', 'last', 'count'],
    print: ['count', 'removed', 'never'],
};

/**
 * A prediction: the outcome as 'done' or 'refused', the rest as numbers.
 * @typedef {Record<string, number | string>} Prediction
 *
 * A question's mark: what the learner said (undefined: not said), what the
 * engine did, and whether they agree.
 * @typedef {{ name: string, you: number | string | undefined, engine: number | string, right: boolean }} Mark
 *
 * @typedef {{ operation: string, kind: string, marks: Mark[], right: boolean, rule: string }} Verdict
 */

/**
 * The learner's answers as typed, or the first one left out or not a whole
 * number (with what was typed). `read(name)` gives a field's text, the
 * outcome's choice ('' for none).
 * @param {string} kind
 * @param {(name: string) => string} read
 * @returns {{ prediction: Prediction } | { missing: { name: string, typed: string } }}
 */
export function readPrediction(kind, read) {
    /** @type {Prediction} */
    const prediction = {};
    for (const name of askedOf[kind]) {
        const text = read(name).trim();
        if (name === 'outcome') {
            if (text !== 'done' && text !== 'refused') return { missing: { name, typed: '' } };
            prediction.outcome = text;
        } else if (!(questions[name].onlyIfDone && prediction.outcome === 'refused')) {
            if (!/^-?\d+$/.test(text)) return { missing: { name, typed: text } };
            prediction[name] = Number(text);
        }
    }
    return { prediction };
}

/**
 * Each question's prediction beside the engine's answer.
 * @param {string} operation  the operation's words
 * @param {string} kind
 * @param {Prediction} prediction
 * @param {Row} row  the engine's row of the operation
 * @returns {Verdict}
 */
export function judge(operation, kind, prediction, row) {
    const marks = askedOf[kind]
        .filter((name) => !(questions[name].onlyIfDone && !row.accepted))
        .map((name) => {
            const engine = questions[name].engine(row);
            return { name, you: prediction[name], engine, right: prediction[name] === engine };
        });
    return { operation, kind, marks, right: marks.every((mark) => mark.right), rule: row.rule };
}

/**
 * A scenario's link as the page writes it: its capacity, the operations
 * run (ops) and those to predict (practice), each list left out when empty.
 * @param {number} capacity
 * @param {string[]} ops  in the engine's words
 * @param {string[]} practice  in the engine's words
 */
export function scenarioLink(capacity, ops, practice) {
    /** @param {string[]} list */
    const join = (list) => list.map((words) => words.replace(/ /g, '+')).join(',');
    return `capacity=${capacity}${ops.length ? `&ops=${join(ops)}` : ''}${practice.length ? `&practice=${join(practice)}` : ''}`;
}

/**
 * The link of an exercise: the operations up to the step in view as the
 * scenario, those after it to predict; at the last step, all of them
 * from a fresh queue.
 * @param {number} capacity
 * @param {string[]} operations  in the engine's words
 * @param {number} step
 */
export function exerciseFragment(capacity, operations, step) {
    return step < operations.length
        ? scenarioLink(capacity, operations.slice(0, step), operations.slice(step)) : scenarioLink(capacity, [], operations);
}

/**
 * The exercises the page offers, each a link and its title's text. Each
 * covers a rule or two; together they cover every rule of put and get,
 * capacity 1, and print's listing of the slots.
 * @param {(key: string) => string} say
 */
export const exercisesOf = (say) => [
    { title: say('exercises.fresh'), fragment: 'capacity=4&practice=put+5,put+6,get' },
    { title: say('exercises.wrap'), fragment: 'capacity=3&ops=put+1,put+2,get&practice=put+3,put+4' },
    { title: say('exercises.full'), fragment: 'capacity=3&ops=put+1,put+2,put+3&practice=put+4,get,put+4' },
    { title: say('exercises.empty'), fragment: 'capacity=3&ops=put+1&practice=get,get' },
    { title: say('exercises.first-wraps'), fragment: 'capacity=3&ops=put+1,put+2,put+3,get,get,put+4&practice=get,get' },
    { title: say('exercises.drained'), fragment: 'capacity=4&ops=put+1,put+2,put+3,get,get&practice=get,put+9' },
    { title: say('exercises.capacity-one'), fragment: 'capacity=1&practice=put+1,put+2,get,put+3' },
    { title: say('exercises.print'), fragment: 'capacity=5&ops=put+1,put+2,put+3,get&practice=print,get,print' },
];

/**
 * The title of the exercise of `fragment` (its link as scenarioLink writes
 * it): one of the page's found by its link, else one for a link from
 * elsewhere.
 * @param {(key: string) => string} say
 * @param {string} fragment
 */
export const exerciseTitle = (say, fragment) =>
    exercisesOf(say).find((item) => item.fragment === fragment)?.title ?? say('practice.from-link');
