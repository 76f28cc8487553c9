// "Why it happened": the README's words and the C++ of put and get, each
// part marked as the rule of the step in view has it: the lines that ran,
// the tests that came out false, and beside a test or a line that sets
// first, last or count its values at that step. Which rule marks which part
// is data the page's build finds from rules.json (RuleMarks); every value
// is the engine's. What the part shows at a step is worked out without a
// document (whyOf), then drawn.

import { rowInView } from './present.js';

/** @typedef {import('./engine.js').Row} Row */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * A line of put or get as rules.json marks it: the rules it runs for, the
 * rules whose test it is and comes out false, and, for a line that shows
 * values, its test, or the field it sets (and what it shows, if anything),
 * with the line's indent.
 * @typedef {{ rules: string[], false: string[], test?: string, shows?: string, gives?: string, indent?: string }} LineMark
 *
 * The marks of put's and of get's code, a line each, and of the pieces of
 * their account, the rules each piece states, in every language one after
 * another as the page holds them.
 * @typedef {Record<'put' | 'get', { lines: LineMark[], account: string[][] }>} RuleMarks
 *
 * A value of a line's note set apart: as C++ (code) or as the answer (strong).
 * @typedef {{ text: string, as: 'code' | 'strong' }} SetApart
 */

/** The two functions whose code and account are marked. @type {('put' | 'get')[]} */
export const markedFunctions = ['put', 'get'];

/**
 * A line at a step of `rule` (the engine's; '' for print): 'ran', a test
 * that came out 'false' (so the lines in its braces did not run), or ''
 * for a line that did not run.
 * @param {LineMark} mark
 * @param {string} rule
 * @returns {'ran' | 'false' | ''}
 */
function lineState(mark, rule) {
    if (mark.rules.includes(rule)) return 'ran';
    return mark.false.includes(rule) ? 'false' : '';
}

/** The fields of a row that a line of put or get tests or sets. @type {('first' | 'last' | 'count')[]} */
const fields = ['first', 'last', 'count'];

/** @param {string} name @returns {'first' | 'last' | 'count'} */
function fieldOf(name) {
    const field = fields.find((each) => each === name);
    if (field === undefined) throw new Error(`rules.json names ${name}, which is not first, last or count`);
    return field;
}

/**
 * What a line shows beside it at a step, as parts: its test, or what it
 * computes, with the values before the step (the row before) and the
 * session's capacity put in, as C++; what the line gave is the step's own
 * row. Nothing is computed here: a test is true or false as the rule says,
 * and every value is the engine's. Null for a line that shows nothing then.
 * A value set apart (C++, or the answer) is given as `apart` makes it: its
 * text, or the page's element.
 * @param {Texts} texts
 * @param {LineMark} mark
 * @param {'ran' | 'false' | ''} state
 * @param {Row} row
 * @param {Row} before
 * @param {(value: SetApart) => import('./texts.js').TextValue} [apart]
 * @returns {(string | Node)[] | null}
 */
function noteOf({ say, sayParts }, { test, shows, gives }, state, row, before, apart = (value) => value.text) {
    if (state === '' || (test === undefined && gives === undefined)) return null;
    /** @param {string} text */
    const expression = (text) => apart({ as: 'code', text: text.replace(/\{(first|last|count|capacity)\}/g,
        (whole, name) => String(name === 'capacity' ? row.slots.length : before[fieldOf(name)])) });
    if (test !== undefined) {
        const verdict = apart({ as: 'strong', text: state === 'ran' ? say('why.true-word') : say('why.false-word') });
        return state === 'ran' ? sayParts('why.test-true', { test: expression(test), verdict }) : sayParts('why.test-false', { test: expression(test), verdict });
    }
    const field = fieldOf(gives ?? '');
    const value = apart({ as: 'strong', text: String(row[field]) });
    if (shows !== undefined) return sayParts('why.gives', { expression: expression(shows), value });
    return sayParts('why.was', { field: apart({ as: 'code', text: field }), before: before[field], value });
}

/**
 * "Why it happened" at the state's step, worked out: for put and get,
 * whether its definition is shown (the one that ran; both for a row that
 * ran neither), which pieces of its account state the step's rule, and
 * each line's mark and what it says beside it, from the row before the
 * step (the same row at step 0) and the step's own row.
 * @param {Texts} texts
 * @param {RuleMarks} marks
 * @param {import('./state.js').PageState} state
 * @param {(value: SetApart) => import('./texts.js').TextValue} [apart]  how a value set apart is given (see noteOf)
 */
export function whyOf(texts, marks, state, apart = undefined) {
    const row = rowInView(state);
    const before = state.before ?? row;
    const ranOne = row.kind === 'put' || row.kind === 'get';
    return Object.fromEntries(markedFunctions.map((name) => [name, {
        shown: !ranOne || row.kind === name,
        account: marks[name].account.map((rules) => rules.includes(row.rule)),
        lines: marks[name].lines.map((mark) => {
            const shown = lineState(mark, row.rule);
            return { shown, note: noteOf(texts, mark, shown, row, before, apart) };
        }),
    }]));
}

/**
 * Marks the account and the code for the state's step, as whyOf works it out.
 * @param {Texts} texts
 * @param {{ accountParts: Record<'put' | 'get', HTMLElement[]>, codeLines: Record<'put' | 'get', HTMLElement[]>,
 *   putFigure: HTMLElement, getFigure: HTMLElement }} elements
 * @param {RuleMarks} marks
 * @param {import('./state.js').PageState} state
 * @param {boolean} [again]  whether every mark is drawn again (in another language)
 */
export function drawWhy(texts, { accountParts, codeLines, putFigure, getFigure }, marks, state, again = false) {
    /** @param {SetApart} value */
    const apart = (value) => [value.as === 'code' ? element('span', 'code-expression', value.text) : element('strong', '', value.text)];
    const why = whyOf(texts, marks, state, apart);
    for (const name of markedFunctions) {
        why[name].account.forEach((active, index) => accountParts[name][index].classList.toggle('active', active));
        why[name].lines.forEach((line, index) => drawCodeLine(texts, codeLines[name][index], line, marks[name].lines[index].indent ?? '', again));
    }
    putFigure.hidden = !why.put.shown;
    getFigure.hidden = !why.get.shown;
}

// The mark of a line is a shape and a word as well as the line's colour,
// and a screen reader hears it as words before the line.
/** @type {Record<string, (say: Texts['say']) => { shape: string, word: string, heard: string }>} */
const codeMarks = {
    ran: (say) => ({ shape: '\u25B6', word: say('why.ran'), heard: say('why.ran-heard') }),
    false: (say) => ({ shape: '\u2717', word: say('why.false'), heard: say('why.false-heard') }),
};

/**
 * An element of `name` with a class and a text.
 * @param {string} name @param {string} className @param {string} text
 */
function element(name, className, text) {
    const made = document.createElement(name);
    if (className) made.className = className;
    made.textContent = text;
    return made;
}

/**
 * A line drawn with its mark and its note, after the line's indent.
 * @param {Texts} texts @param {HTMLElement} line
 * @param {{ shown: 'ran' | 'false' | '', note: (string | Node)[] | null }} drawn @param {string} indent @param {boolean} again
 */
function drawCodeLine(texts, line, { shown: state, note }, indent, again) {
    line.classList.toggle('active', state === 'ran');
    line.classList.toggle('tested-false', state === 'false');
    const mark = line.querySelector('.code-mark');
    if (mark instanceof HTMLElement && (again || mark.dataset.state !== state)) {
        mark.dataset.state = state;
        if (state === '') {
            mark.replaceChildren();
        } else {
            const { shape, word, heard } = codeMarks[state](texts.say);
            const shown = document.createElement('span');
            shown.setAttribute('aria-hidden', 'true');
            shown.append(element('span', 'code-shape', shape), element('span', 'code-word', ` ${word}`));
            mark.replaceChildren(shown, element('span', 'visually-hidden', `${heard} `));
        }
    }
    const place = line.querySelector('.code-values');
    if (!(place instanceof HTMLElement)) return;
    place.hidden = note === null;
    if (note === null) {
        place.replaceChildren();
        return;
    }
    const arrow = element('span', '', '\u21B3 ');
    arrow.setAttribute('aria-hidden', 'true');
    place.replaceChildren(indent, arrow, ...note);
}
