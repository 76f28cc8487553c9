// Practice: predict before you see. With practice on, an operation asked
// for on the page does not run at once: the learner first says what it will
// do (refused or not; for a put the slot written, for a get the value, and
// first, last and count after; for print how many slots it lists as
// removed and as never written), then the operation runs in the engine and
// its answer stands beside the prediction, with the rule that fired. The
// right answer is always the engine's row; nothing is worked out here.
//
// An exercise is a link: a scenario to start from (ops), the operations to
// predict (practice), and the title and prompt its author wrote, e.g.
// #capacity=3&ops=put+1,put+2&practice=put+3,put+4&title=The+wrap&prompt=....
// The engine reads the link and gives the title and prompt back, as it does
// for a teacher's link and for the page's own exercises alike.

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
 * A verdict: each question's mark, whether all are right, whether anything
 * was said at all (a class vote may reveal an answer nobody typed), and the
 * rule that fired.
 * @typedef {{ operation: string, kind: string, marks: Mark[], right: boolean, said: boolean, rule: string }} Verdict
 */

/**
 * The learner's answers as typed, or the first one left out, not a whole
 * number, or of more than `digits` digits (with what was typed). `read(name)`
 * gives a field's text, the outcome's choice ('' for none). In a class vote
 * (`optional`) a question left empty is not said, and the rest are read as
 * ever.
 * @param {string} kind
 * @param {(name: string) => string} read
 * @param {{ optional?: boolean, digits: number }} options  `digits`: the most a number may have (the engine's
 *   longestNumberPredicted, so that the address holds the prediction exactly)
 * @returns {{ prediction: Prediction } | { missing: { name: string, typed: string, digits?: number } }}
 */
export function readPrediction(kind, read, { optional = false, digits }) {
    /** @type {Prediction} */
    const prediction = {};
    for (const name of askedOf[kind]) {
        const text = read(name).trim();
        if (optional && text === '') continue;
        if (name === 'outcome') {
            if (text !== 'done' && text !== 'refused') return { missing: { name, typed: '' } };
            prediction.outcome = text;
        } else if (!(questions[name].onlyIfDone && prediction.outcome === 'refused')) {
            if (!/^-?\d+$/.test(text)) return { missing: { name, typed: text } };
            if (text.replace('-', '').length > digits) return { missing: { name, typed: text, digits } };
            prediction[name] = Number(text) + 0; // -0 is 0, as the address writes it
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
    const said = marks.some((mark) => mark.you !== undefined);
    return { operation, kind, marks, right: marks.every((mark) => mark.right), said, rule: row.rule };
}
