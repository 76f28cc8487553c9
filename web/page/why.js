// "Why it happened": the README's words and the C++ of put and get, each
// part marked as the rule of the step in view has it (rules.json, put into
// the page by its build): the lines that ran, the tests that came out
// false, and beside a test or a line that sets first, last or count its
// values at that step. Every value is the engine's.

/** @typedef {import('./engine.js').Row} Row */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * Marks the account and the code for `row`, the step in view, with
 * `before`, the row before it (the same row at step 0).
 * @param {Texts} texts
 * @param {{ accountParts: HTMLElement[], codeLines: HTMLElement[], putFigure: HTMLElement, getFigure: HTMLElement }} elements
 * @param {Row} row
 * @param {Row} before
 */
export function drawWhy(texts, { accountParts, codeLines, putFigure, getFigure }, row, before) {
    for (const part of accountParts) {
        const active = row.rule !== '' && (part.dataset.rules ?? '').split(' ').includes(row.rule);
        part.classList.toggle('active', active);
    }
    for (const line of codeLines) drawCodeLine(texts, line, row, before);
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
const codeMarks = {
    ran: (say) => ({ shape: '\u25B6', word: say('why.ran'), heard: say('why.ran-heard') }),
    false: (say) => ({ shape: '\u2717', word: say('why.false'), heard: say('why.false-heard') }),
};

function drawCodeLine(texts, line, row, before) {
    const listed = (names) => row.rule !== '' && names.split(' ').includes(row.rule);
    const state = listed(line.dataset.rules) ? 'ran' : listed(line.dataset.false) ? 'false' : '';
    line.classList.toggle('active', state === 'ran');
    line.classList.toggle('tested-false', state === 'false');
    const mark = line.querySelector('.code-mark');
    if (mark.dataset.state !== state) {
        mark.dataset.state = state;
        if (state === '') {
            mark.replaceChildren();
        } else {
            const { shape, word, heard } = codeMarks[state](texts.say);
            const part = (className, text) => {
                const element = document.createElement('span');
                element.className = className;
                element.textContent = text;
                return element;
            };
            const shown = document.createElement('span');
            shown.setAttribute('aria-hidden', 'true');
            shown.append(part('code-shape', shape), part('code-word', ` ${word}`));
            mark.replaceChildren(shown, part('visually-hidden', `${heard} `));
        }
    }
    const note = line.querySelector('.code-values');
    if (note === null) return;
    note.hidden = state === '';
    if (state === '') {
        note.replaceChildren();
    } else {
        const indent = /^\s*/.exec(line.querySelector('.code-text').textContent)[0];
        note.replaceChildren(indent, ...codeValuesOf(texts, line.dataset, state, row, before));
    }
}

// What a line shows beside it: its test, or what it computes, with the
// values before the step (the row before) and the session's capacity put
// in, as C++ (class code-expression); what the line gave is the step's
// own row. Nothing is computed here: a test is true or false as the rule
// says, and every value is the engine's.
function codeValuesOf({ say, sayParts }, { test, shows, gives }, state, row, before) {
    const element = (name, className, text) => {
        const made = document.createElement(name);
        if (className) made.className = className;
        made.textContent = text;
        return [made];
    };
    const expression = (text) => element('span', 'code-expression', text.replace(/\{(first|last|count|capacity)\}/g,
        (whole, name) => String(name === 'capacity' ? row.slots.length : before[name])));
    const arrow = element('span', '', '\u21B3 ');
    arrow[0].setAttribute('aria-hidden', 'true');
    const value = element('strong', '', String(row[gives]));
    if (test !== undefined) {
        return [...arrow, ...(state === 'ran'
            ? sayParts('why.test-true', { test: expression(test), verdict: element('strong', '', say('why.true-word')) })
            : sayParts('why.test-false', { test: expression(test), verdict: element('strong', '', say('why.false-word')) }))];
    }
    if (shows !== undefined) return [...arrow, ...sayParts('why.gives', { expression: expression(shows), value })];
    return [...arrow, ...sayParts('why.was', { field: element('span', 'code-expression', gives), before: before[gives], value })];
}

