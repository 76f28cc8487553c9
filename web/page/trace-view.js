// The Trace and Program output: the lines the state holds, drawn at their
// ends only as the window of held lines moves, the row of the step in view
// marked and scrolled to; in another language only the meanings beside
// Program output's lines change.

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */
/** @typedef {import('./engine.js').TraceLine} TraceLine */
/** @typedef {import('./engine.js').OutputLine} OutputLine */
/** @typedef {import('./texts.js').Texts} Texts */

/** @param {ViewContext} context */
export function createTraceView({ elements, textsOf }) {
    let linesDrawn = { from: 0, to: -1, generation: -1 };

    /** @param {TraceLine} line */
    function traceLine(line) {
        const element = document.createElement('span');
        element.textContent = `${line.text}\n`;
        if (line.kind === 'header') {
            element.className = 'trace-header';
            pinColumns(element, line.text, /^operation */, / +first last count$/);
            return element;
        }
        element.dataset.row = String(line.row);
        if (line.kind === 'report') {
            element.className = 'trace-report';
        } else {
            pinColumns(element, line.text, /^[^[]*/, /(?<=\]) .*$/);
            element.className = 'trace-row';
            element.id = `trace-row-${line.row}`;
            element.setAttribute('role', 'option');
            element.setAttribute('aria-selected', 'false');
        }
        return element;
    }

    // A line of the Trace in three parts, the same text: the operation, the
    // slots, and first, last and count. The style keeps the first and the
    // last part in view while the slots scroll sideways in a narrow panel.
    /** @param {HTMLElement} element @param {string} text @param {RegExp} name @param {RegExp} ends */
    function pinColumns(element, text, name, ends) {
        const nameText = name.exec(text)?.[0] ?? '';
        const endsText = ends.exec(text)?.[0] ?? '';
        if (nameText === '' || endsText === '') return;
        /** @param {string} className @param {string} partText */
        const part = (className, partText) => {
            const span = document.createElement('span');
            span.className = className;
            span.textContent = partText;
            return span;
        };
        element.replaceChildren(part('trace-name', nameText), text.slice(nameText.length, text.length - endsText.length),
            part('trace-ends', endsText), '\n');
    }

    // Each line of a step, with the step's row and the line's meaning as
    // the catalogue has it said (the engine's English, or none for a reader
    // of the line's own Czech), which the style shows after it.
    /** @param {Texts['say']} say @param {OutputLine} line */
    function outputLine(say, line) {
        const element = document.createElement('span');
        element.className = 'output-line';
        element.dataset.row = String(line.row);
        const text = document.createElement('span');
        text.className = 'output-text';
        glossLine(say, text, line);
        text.textContent = line.text;
        element.append(text, '\n');
        return element;
    }

    /** A line's meaning beside it, in the language in view (none in Czech). @param {Texts['say']} say @param {HTMLElement} text @param {OutputLine} line */
    function glossLine(say, text, line) {
        const gloss = say('output.gloss', { gloss: line.gloss });
        if (gloss === '') delete text.dataset.gloss;
        else text.dataset.gloss = gloss;
    }

    // In another language only the meanings of Program output's lines
    // change: each held line, in the order the state holds them, is given
    // its own again, and nothing is drawn anew.
    /** @param {PageState} state */
    function relabelOutput(state) {
        const { say } = textsOf(state);
        const shown = elements.output.querySelectorAll('.output-text');
        state.lines.output.forEach((line, index) => {
            const text = shown[index];
            if (text instanceof HTMLElement) glossLine(say, text, line);
        });
    }

    /** @param {HTMLElement} container @param {number} from @param {number} to */
    function keepRows(container, from, to) {
        while (container.lastElementChild instanceof HTMLElement && Number(container.lastElementChild.dataset.row) > to) {
            container.lastElementChild.remove();
        }
        for (let line = container.querySelector('[data-row]'); line instanceof HTMLElement && Number(line.dataset.row) < from;) {
            const next = line.nextElementSibling;
            line.remove();
            line = next;
        }
    }

    /** @param {PageState} state */
    function drawLines(state) {
        const { lines } = state;
        const { say } = textsOf(state);
        /** @param {OutputLine} line */
        const drawnLine = (line) => outputLine(say, line);
        if (lines.generation !== linesDrawn.generation) {
            elements.trace.replaceChildren(...(lines.header ? [traceLine(lines.header)] : []), ...lines.trace.map(traceLine));
            elements.output.replaceChildren(...lines.output.map(drawnLine));
        } else if (lines.from !== linesDrawn.from || lines.to !== linesDrawn.to) {
            for (const container of [elements.trace, elements.output]) keepRows(container, lines.from, lines.to);
            const newer = (/** @type {{ row: number }} */ line) => line.row > linesDrawn.to;
            elements.trace.append(...lines.trace.filter(newer).map(traceLine));
            elements.output.append(...lines.output.filter(newer).map(drawnLine));
        }
        linesDrawn = { from: lines.from, to: lines.to, generation: lines.generation };
        elements.output.scrollTop = elements.output.scrollHeight;
    }

    // The lines of the step in view marked, the others not.
    /** @param {HTMLElement} container @param {number} step */
    function markRow(container, step) {
        for (const element of container.querySelectorAll('.selected')) {
            element.classList.remove('selected');
            if (element.getAttribute('role') === 'option') element.setAttribute('aria-selected', 'false');
        }
        for (const element of container.querySelectorAll(`[data-row="${step}"]`)) {
            element.classList.add('selected');
            if (element.getAttribute('role') === 'option') element.setAttribute('aria-selected', 'true');
        }
    }

    /** @param {number} step */
    function markSelection(step) {
        const { trace } = elements;
        markRow(trace, step);
        markRow(elements.output, step);
        const current = document.getElementById(`trace-row-${step}`);
        if (current) {
            trace.setAttribute('aria-activedescendant', current.id);
            const top = current.offsetTop - trace.offsetTop;
            if (top < trace.scrollTop || top + current.offsetHeight > trace.scrollTop + trace.clientHeight) {
                trace.scrollTop = Math.max(0, top - trace.clientHeight / 2);
            }
        }
    }

    return { drawLines, relabelOutput, markSelection };
}
