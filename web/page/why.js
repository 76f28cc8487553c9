// "Why it happened": the README's words and the C++ of put and get, each
// part marked as the rule of the step in view has it (rules.json, put into
// the page by its build): the lines that ran, the tests that came out
// false, and beside a test or a line that sets first, last or count its
// values at that step. Every value is the engine's.

/** @typedef {import('./engine.js').Row} Row */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * Whether `names`, a list of rules as rules.json marks a part of the
 * account or a line of the code with (blank-separated), names `rule`.
 * @param {string | undefined} names
 * @param {string} rule
 */
export const namesRule = (names, rule) => rule !== '' && (names ?? '').split(' ').includes(rule);

/**
 * Marks the account and the code for `row`, the step in view, with
 * `before`, the row before it (the same row at step 0).
 * @param {Texts} texts
 * @param {{ accountParts: HTMLElement[], codeLines: HTMLElement[], putFigure: HTMLElement, getFigure: HTMLElement }} elements
 * @param {Row} row
 * @param {Row} before
 * @param {boolean} [again]  whether every mark is drawn again (in another language)
 */
export function drawWhy(texts, { accountParts, codeLines, putFigure, getFigure }, row, before, again = false) {
    for (const part of accountParts) {
        const active = namesRule(part.dataset.rules, row.rule);
        part.classList.toggle('active', active);
    }
    for (const line of codeLines) drawCodeLine(texts, line, row, before, again);
    // The definition that ran; both for a row that ran neither.
    const ranOne = row.kind === 'put' || row.kind === 'get';
    putFigure.hidden = ranOne && row.kind !== 'put';
    getFigure.hidden = ranOne && row.kind !== 'get';
}

// A line of put or get at the step in view, as rules.json has it for the
// rule the engine reported: "ran", a test that came out "false" (so the
// lines in its braces did not run), or unmarked, not run. The mark is a
// shape and a word as well as the line's colour, and a screen reader
// hears it as words before the line.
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

/** @param {Texts} texts @param {HTMLElement} line @param {Row} row @param {Row} before @param {boolean} again */
function drawCodeLine(texts, line, row, before, again) {
    /** @param {string | undefined} names */
    const listed = (names) => namesRule(names, row.rule);
    const state = listed(line.dataset.rules) ? 'ran' : listed(line.dataset.false) ? 'false' : '';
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
    const note = line.querySelector('.code-values');
    if (!(note instanceof HTMLElement)) return;
    note.hidden = state === '';
    if (state === '') {
        note.replaceChildren();
    } else {
        const indent = /^\s*/.exec(line.querySelector('.code-text')?.textContent ?? '')?.[0] ?? '';
        note.replaceChildren(indent, ...codeValuesOf(texts, line.dataset, state, row, before));
    }
}

/** The fields of a row that a line of put or get tests or sets. @type {('first' | 'last' | 'count')[]} */
const fields = ['first', 'last', 'count'];

/** @param {string} name @returns {'first' | 'last' | 'count'} */
function fieldOf(name) {
    const field = fields.find((each) => each === name);
    if (field === undefined) throw new Error(`rules.json names ${name}, which is not first, last or count`);
    return field;
}

// What a line shows beside it: its test, or what it computes, with the
// values before the step (the row before) and the session's capacity put
// in, as C++ (class code-expression); what the line gave is the step's
// own row. Nothing is computed here: a test is true or false as the rule
// says, and every value is the engine's.
/**
 * @param {Texts} texts
 * @param {DOMStringMap} dataset  the line's test, what it shows, and the field it gives, as rules.json has them
 * @param {string} state  'ran' or 'false'
 * @param {Row} row
 * @param {Row} before
 */
function codeValuesOf({ say, sayParts }, { test, shows, gives }, state, row, before) {
    /** @param {string} text */
    const expression = (text) => [element('span', 'code-expression', text.replace(/\{(first|last|count|capacity)\}/g,
        (whole, name) => String(name === 'capacity' ? row.slots.length : before[fieldOf(name)])))];
    const arrow = element('span', '', '\u21B3 ');
    arrow.setAttribute('aria-hidden', 'true');
    if (test !== undefined) {
        const verdict = [element('strong', '', state === 'ran' ? say('why.true-word') : say('why.false-word'))];
        return [arrow, ...(state === 'ran'
            ? sayParts('why.test-true', { test: expression(test), verdict })
            : sayParts('why.test-false', { test: expression(test), verdict }))];
    }
    const field = fieldOf(gives ?? '');
    const value = [element('strong', '', String(row[field]))];
    if (shows !== undefined) return [arrow, ...sayParts('why.gives', { expression: expression(shows), value })];
    return [arrow, ...sayParts('why.was', { field: [element('span', 'code-expression', field)], before: before[field], value })];
}
