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

const encoder = new TextEncoder();

/**
 * A text as a part of a link, as the engine's decodedPart reads it back:
 * its UTF-8 bytes (a lone surrogate as U+FFFD), a blank as +, and every
 * byte but a letter, a digit and - . _ ~ as %XX, punctuation too, so that
 * a mail or a chat that links the address keeps its last character.
 * @param {string} text
 */
export function linkPart(text) {
    let part = '';
    for (const byte of encoder.encode(text)) {
        const character = String.fromCharCode(byte);
        if (/[A-Za-z0-9._~-]/.test(character)) part += character;
        else if (character === ' ') part += '+';
        else part += `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
    }
    return part;
}

/**
 * An exercise, as its link holds it: the capacity, the operations run
 * first and those to predict, in the engine's words, and the title and the
 * prompt ('' for none).
 * @typedef {{ capacity: number, ops: string[], practice: string[], title: string, prompt: string }} ExerciseParts
 */

/**
 * The link of an exercise.
 * @param {ExerciseParts} exercise
 */
export function exerciseLink({ capacity, ops, practice, title, prompt }) {
    /** @param {string[]} list */
    const words = (list) => list.map(linkPart).join(',');
    return [`capacity=${capacity}`, ops.length ? `ops=${words(ops)}` : '', `practice=${words(practice)}`,
        title ? `title=${linkPart(title)}` : '', prompt ? `prompt=${linkPart(prompt)}` : ''].filter(Boolean).join('&');
}

/**
 * The link of an exercise of a scenario: the operations up to the step in
 * view as the scenario, those after it to predict; at the last step, all
 * of them from a fresh queue. The title and the prompt, without the blanks
 * round them.
 * @param {number} capacity
 * @param {string[]} operations  in the engine's words
 * @param {number} step
 * @param {{ title: string, prompt: string }} words  what the author wrote
 */
export function exerciseFragment(capacity, operations, step, { title, prompt }) {
    const [ops, practice] = step < operations.length
        ? [operations.slice(0, step), operations.slice(step)] : [[], operations];
    return exerciseLink({ capacity, ops, practice, title: title.trim(), prompt: prompt.trim() });
}

/**
 * The exercises the page offers, each a link and its title's text. Each
 * covers a rule or two; together they cover every rule of put and get,
 * capacity 1, and print's listing of the slots. Their titles and prompts
 * go in their links, which the engine reads as it reads any teacher's.
 * @param {(key: string) => string} say
 */
export const exercisesOf = (say) => [
    { capacity: 4, ops: [], practice: ['put 5', 'put 6', 'get'],
        title: say('exercises.fresh'), prompt: say('exercises.fresh-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'get'], practice: ['put 3', 'put 4'],
        title: say('exercises.wrap'), prompt: say('exercises.wrap-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'put 3'], practice: ['put 4', 'get', 'put 4'],
        title: say('exercises.full'), prompt: say('exercises.full-prompt') },
    { capacity: 3, ops: ['put 1'], practice: ['get', 'get'],
        title: say('exercises.empty'), prompt: say('exercises.empty-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'], practice: ['get', 'get'],
        title: say('exercises.first-wraps'), prompt: say('exercises.first-wraps-prompt') },
    { capacity: 4, ops: ['put 1', 'put 2', 'put 3', 'get', 'get'], practice: ['get', 'put 9'],
        title: say('exercises.drained'), prompt: say('exercises.drained-prompt') },
    { capacity: 1, ops: [], practice: ['put 1', 'put 2', 'get', 'put 3'],
        title: say('exercises.capacity-one'), prompt: say('exercises.capacity-one-prompt') },
    { capacity: 5, ops: ['put 1', 'put 2', 'put 3', 'get'], practice: ['print', 'get', 'print'],
        title: say('exercises.print'), prompt: say('exercises.print-prompt') },
].map((exercise) => ({ title: exercise.title, prompt: exercise.prompt, fragment: exerciseLink(exercise) }));

/**
 * The prediction a verdict judged, as a link writes it (the engine reads it
 * back, web/prediction.h): each question's answer in askedOf's order,
 * separated by dots, empty when not said: done.2.0.2.3.
 * @param {Verdict} verdict
 */
export const predictionPart = ({ kind, marks }) => askedOf[kind]
    .map((name) => marks.find((mark) => mark.name === name)?.you ?? '').map(String).join('.');

/**
 * The parts of `link` whose keys are among `keys`, in the link's order.
 * @param {string} link @param {string[]} keys
 */
const partsWith = (link, keys) => link.split('&').filter((part) => keys.includes(part.split('=')[0])).join('&');

/** The keys of a link that make a scenario of an exercise. */
const scenarioKeys = ['capacity', 'ops', 'practice'];

/**
 * An exercise's own part of a link: its scenario, its title and its prompt,
 * as an exercise is known by it whatever was predicted so far, the view and
 * the language the page is in.
 * @param {string} link
 */
export const exercisePart = (link) => partsWith(link, [...scenarioKeys, 'title', 'prompt']);

/**
 * A link's scenario: its capacity, ops and practice, as the page's own
 * exercises are known whatever their title says.
 * @param {string} link
 */
export const scenarioPart = (link) => partsWith(link, scenarioKeys);
