// The view: the page's elements, looked up once; bind() passes what the
// user does to the controller, render() draws a state. Everything drawn
// comes from the state and the catalogue of its language (present.js words
// it); nothing of the state is kept here but what was drawn last, to change
// only what changed. A new language draws every text again, the template's
// too, and leaves what the learner typed, the focus and the scroll alone.
// Texts are set with textContent only.

import { exercisesOf } from './exercises.js';
import { address as addressOf, exercisePart, inLanguage, scenarioPart } from './link.js';
import { askedOf, kindOfWords, questionNames } from './practice.js';
import * as present from './present.js';
import { buildRing, drawRow, stopMotion } from './ring.js';
import { canUndo, newestStep, questionSetAside, scoreOf, voting } from './state.js';
import { countedStates, drawLesson } from './teach.js';
import { drawWhy } from './why.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./texts.js').Texts} Texts */
/** @typedef {import('./engine.js').TraceLine} TraceLine */
/** @typedef {import('./engine.js').OutputLine} OutputLine */
/** @typedef {import('./engine.js').Refusal} Refusal */
/** @typedef {import('./present.js').RuleMotions} RuleMotions */
/** @typedef {import('./practice.js').Verdict} Verdict */

/** The controls that wait for the engine (Undo's state is the render's). */
const controlIds = ['capacity', 'new-queue', 'value', 'put', 'get', 'print', 'demonstration', 'copy', 'practise'];

/**
 * Whether an exercise has ended: its last question judged, the verdict and
 * the summary in view.
 * @param {PageState['practice']} practice
 */
const exerciseEnded = ({ exercise, verdict }) => exercise !== null && verdict !== null && exercise.next >= exercise.practice.length;

/**
 * A text from outside the page (a typed word, a link's title or prompt)
 * with its control characters shown, not obeyed: C0 and DEL by their
 * pictures (a tab as U+2409, DEL as U+2421), C1, which has none, as U+FFFD.
 * @param {string} text
 */
const withControlPictures = (text) => text.replace(/\p{Cc}/gu, (character) => {
    const code = character.charCodeAt(0);
    if (code < 0x20) return String.fromCharCode(0x2400 + code);
    return code === 0x7f ? '\u2421' : '\ufffd';
});

/**
 * A text from outside the page set apart in a sentence of its own, so that
 * a right-to-left script or a direction override in it keeps to itself.
 * @param {string} text
 */
function isolated(text) {
    const element = document.createElement('bdi');
    element.textContent = withControlPictures(text);
    return element;
}

/** @param {string} id */
function byId(id) {
    const element = document.getElementById(id);
    if (element === null) throw new Error(`the page has no element #${id}`);
    return element;
}

/**
 * @param {Texts} texts  the catalogues, one in use: the view changes it to the state's language
 * @param {import('./teach.js').Slips & { rules: RuleMotions }} slips  each rule's motion and slips, from rules.json
 * @param {{ matches: boolean }} reducedMotion  whether the system asks for reduced motion
 * @param {string} version  the version the template's texts name
 */
export function createView(texts, slips, reducedMotion, version) {
    const { rules } = slips;
    const { say, sayParts } = texts;
    const elements = {
        body: document.body,
        capacity: /** @type {HTMLInputElement} */ (byId('capacity')),
        capacityHint: byId('capacity-hint'),
        value: /** @type {HTMLInputElement} */ (byId('value')),
        valueHint: byId('value-hint'),
        message: byId('message'),
        undo: /** @type {HTMLButtonElement} */ (byId('undo')),
        command: byId('command'),
        copyExercise: /** @type {HTMLButtonElement} */ (byId('copy-exercise')),
        exerciseLink: byId('exercise-link'),
        exerciseList: byId('exercise-list'),
        exercises: /** @type {HTMLDetailsElement} */ (document.querySelector('details.exercises')),
        exerciseForm: byId('exercise-form'),
        exerciseTitle: /** @type {HTMLInputElement} */ (byId('exercise-title')),
        exerciseTitleHint: byId('exercise-title-hint'),
        exercisePromptText: /** @type {HTMLTextAreaElement} */ (byId('exercise-prompt-text')),
        exercisePromptHint: byId('exercise-prompt-hint'),
        exerciseFormProblem: byId('exercise-form-problem'),
        practise: byId('practise'),
        classVote: byId('class-vote'),
        exercisePrompt: byId('exercise-prompt'),
        score: byId('practice-score'),
        prediction: /** @type {HTMLFormElement} */ (byId('prediction')),
        predictionLegend: byId('prediction-legend'),
        predictionProblem: byId('prediction-problem'),
        voteHint: byId('vote-hint'),
        check: byId('check'),
        backToQuestion: byId('back-to-question'),
        verdict: byId('verdict'),
        verdictCaption: byId('verdict-caption'),
        verdictBody: byId('verdict-body'),
        verdictRule: byId('verdict-rule'),
        verdictLesson: byId('verdict-lesson'),
        exerciseEnd: byId('exercise-end'),
        exerciseSummary: byId('exercise-summary'),
        exerciseSummaryBody: byId('exercise-summary-body'),
        nextPrediction: /** @type {HTMLButtonElement} */ (byId('next-prediction')),
        projector: byId('projector'),
        zoom: byId('zoom'),
        caption: byId('ring-caption'),
        why: byId('why'),
        ring: byId('ring'),
        ringHead: /** @type {HTMLElement} */ (document.querySelector('.ring-head')),
        stepButtons: { first: byId('first'), back: byId('back'), forward: byId('forward'), last: byId('last') },
        play: /** @type {HTMLButtonElement} */ (byId('play')),
        pace: /** @type {HTMLSelectElement} */ (byId('pace')),
        stepCount: byId('step-count'),
        viewing: byId('viewing'),
        stepNote: byId('step-note'),
        slotsCaption: byId('slots-caption'),
        slotsBody: byId('slots-body'),
        trace: byId('trace'),
        output: byId('output'),
        status: byId('status'),
        accountParts: /** @type {HTMLElement[]} */ ([...document.querySelectorAll('.account-part')]),
        codeLines: /** @type {HTMLElement[]} */ ([...document.querySelectorAll('.code-line')]),
        putFigure: byId('put-figure'),
        getFigure: byId('get-figure'),
        languages: byId('languages'),
        startHere: /** @type {HTMLAnchorElement} */ (byId('start-here')),
        /** @type {Record<string, HTMLElement>} */
        predictParts: Object.fromEntries(questionNames.map((name) => [name, byId(`predict-${name}-part`)])),
    };

    /** @type {import('./ring.js').Ring | null} */
    let ring = null;
    /** @type {PageState | null} */
    let drawn = null; // the state drawn last
    let linesDrawn = { from: 0, to: -1, generation: -1 };
    let languageDrawn = texts.language; // the template's texts are in the first catalogue's
    // The template's elements with a text in an attribute (data-text-NAME
    // holds its key), found once.
    const labelled = [...document.querySelectorAll('*')].filter((element) => element.getAttributeNames().some((name) => name.startsWith('data-text-')));

    // ---- Trace and Program output: their lines change at the ends only.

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
    /** @param {OutputLine} line */
    function outputLine(line) {
        const element = document.createElement('span');
        element.className = 'output-line';
        element.dataset.row = String(line.row);
        const text = document.createElement('span');
        text.className = 'output-text';
        glossLine(text, line);
        text.textContent = line.text;
        element.append(text, '\n');
        return element;
    }

    /** A line's meaning beside it, in the language in view (none in Czech). @param {HTMLElement} text @param {OutputLine} line */
    function glossLine(text, line) {
        const gloss = say('output.gloss', { gloss: line.gloss });
        if (gloss === '') delete text.dataset.gloss;
        else text.dataset.gloss = gloss;
    }

    // In another language only the meanings of Program output's lines
    // change: each held line, in the order the state holds them, is given
    // its own again, and nothing is drawn anew.
    /** @param {PageState} state */
    function relabelOutput(state) {
        const shown = elements.output.querySelectorAll('.output-text');
        state.lines.output.forEach((line, index) => {
            const text = shown[index];
            if (text instanceof HTMLElement) glossLine(text, line);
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
        if (lines.generation !== linesDrawn.generation) {
            elements.trace.replaceChildren(...(lines.header ? [traceLine(lines.header)] : []), ...lines.trace.map(traceLine));
            elements.output.replaceChildren(...lines.output.map(outputLine));
        } else if (lines.from !== linesDrawn.from || lines.to !== linesDrawn.to) {
            for (const container of [elements.trace, elements.output]) keepRows(container, lines.from, lines.to);
            const newer = (/** @type {{ row: number }} */ line) => line.row > linesDrawn.to;
            elements.trace.append(...lines.trace.filter(newer).map(traceLine));
            elements.output.append(...lines.output.filter(newer).map(outputLine));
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

    // ---- The ring, its table and its views.

    // In the projector view the drawing is made for its box's width, none
    // of its texts smaller than the view's type (the box's font size); in
    // the ordinary view, at its ordinary sizes.
    /** @param {PageState} state @returns {import('./ring.js').Readable | null} */
    function readableFor(state) {
        if (!state.projector) return null;
        return { side: Math.floor(elements.ring.getBoundingClientRect().width), least: Number.parseFloat(getComputedStyle(elements.ring).fontSize) };
    }

    /** @param {import('./ring.js').Readable | null} one @param {import('./ring.js').Readable | null} other */
    const sameReadable = (one, other) => one?.side === other?.side && one?.least === other?.least;

    // Whether the drawing is no longer the one for its box: the view's mode
    // or the window changed the box's size.
    /** @param {PageState} state */
    const ringUnfit = (state) => ring !== null && !sameReadable(ring.readable, readableFor(state));

    /**
     * @param {PageState} state
     * @param {boolean} relabel  whether only the language changed
     * @param {boolean} [animate]  whether the step's motion may play (not when the drawing is only made again for its box)
     */
    function drawRing(state, relabel, animate = true) {
        const row = present.rowInView(state);
        const session = state.session;
        if (session === null) return;
        // The widest slot text the session can show, a value put in
        // parentheses, so that the drawing keeps its size while steps are chosen.
        const widest = Math.max(3, session.valueWidth + 2);
        const readable = readableFor(state);
        const rebuilt = relabel || !ring || ring.capacity !== session.capacity || ring.widestText !== widest || !sameReadable(ring.readable, readable);
        if (rebuilt) {
            stopMotion(ring);
            ring = buildRing(texts, session.capacity, widest, readable);
            elements.ring.replaceChildren(ring.svg);
            // Only a ring of small slots needs zooming.
            elements.zoom.hidden = session.capacity <= 16;
        }
        if (!ring) return;
        const motion = state.motion && animate && !relabel && !reducedMotion.matches ? rules[row.rule]?.motion : undefined;
        const { verdict } = state.practice;
        const counted = verdict !== null && state.step === newestStep(state) ? countedStates(verdict) : [];
        drawRow(ring, texts, row, state.before ?? row, motion, Number(elements.pace.value), counted);
        elements.caption.textContent = present.caption(texts, state);
        elements.why.textContent = present.explanation(texts, state, rules);
        drawSlotsTable(state);
        drawWhy(texts, elements, row, state.before ?? row, relabel);
        if (rebuilt || drawn?.zoom !== state.zoom || drawn?.projector !== state.projector) zoomRing(state);
    }

    // The same slots as a table, for a screen reader or a closer look: each
    // slot's value, what it holds, and which hand points at it.
    /** @param {PageState} state */
    function drawSlotsTable(state) {
        const row = present.rowInView(state);
        /** @type {Record<string, string>} */
        const stateWords = { held: say('slots.held'), removed: say('slots.removed'), 'never-written': say('slots.never-written') };
        elements.slotsCaption.textContent = say('slots.caption',
            { step: state.step, operation: present.rowName(texts, row), count: row.count, capacity: row.slots.length });
        elements.slotsBody.replaceChildren(...row.slots.map((slot, position) => {
            const line = document.createElement('tr');
            const hands = [position === row.first ? say('ring.hand-first') : '', position === row.last ? say('ring.hand-last') : ''].filter(Boolean);
            for (const text of [String(position), slot.state === 'never-written' ? '' : String(slot.value),
                stateWords[slot.state], hands.join(say('slots.hands-joiner'))]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            return line;
        }));
    }

    // Zoomed, the drawing grows until a slot number is 12 px high and
    // scrolls in its box, brought round to the slot of first.
    /** @param {PageState} state */
    function zoomRing(state) {
        const box = elements.ring;
        const on = state.zoom && ring !== null && !elements.zoom.hidden;
        box.classList.remove('zoomed');
        box.style.removeProperty('--zoom');
        box.style.removeProperty('--zoomed-side');
        elements.zoom.setAttribute('aria-pressed', String(on));
        if (!on || ring === null) return;
        const svg = /** @type {SVGSVGElement} */ (/** @type {unknown} */ (ring.svg));
        const pixelsPerUnit = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
        const numberSize = Number.parseFloat(ring.slots[0].index.style.fontSize) * pixelsPerUnit;
        box.style.setProperty('--zoom', Math.max(1, 12 / numberSize).toFixed(2));
        // The box keeps the square the drawing had, in pixels: a height in
        // percent would not hold the grid's row to it.
        box.style.setProperty('--zoomed-side', `${box.getBoundingClientRect().width.toFixed(1)}px`);
        box.classList.add('zoomed');
        const slot = ring.slots[Math.max(0, present.rowInView(state).first)].index.getBoundingClientRect();
        const frame = box.getBoundingClientRect();
        box.scrollLeft += slot.left - frame.left - box.clientWidth / 2;
        box.scrollTop += slot.top - frame.top - box.clientHeight / 2;
    }

    // ---- Messages: what the engine refused, worded from the catalogue.

    // The word refused, as typed: set apart, so that a word of a
    // right-to-left script keeps its place in the sentence, and its control
    // characters shown by their pictures.
    /** @param {Refusal} refusal */
    function typedWord({ word = '', cut = false }) {
        const element = isolated(word);
        element.className = 'typed';
        return cut ? sayParts('messages.word-cut', { word: [element] }) : [element];
    }

    // A refusal in the catalogue's words, as parts.
    /** @param {Refusal} refusal */
    const refusalWords = (refusal) => texts.fill(texts.refusalTemplate(refusal.kind, refusal.from),
        { ...refusal, word: 'word' in refusal ? typedWord(refusal) : [] });

    // What the alert says of a refusal; a link's says that nothing of it was
    // loaded, and which queue is shown instead: the learner's, or the page's
    // fresh one when the link it opened with was refused.
    /** @param {{ refusal: Refusal, capacity: number, fresh?: boolean }} message */
    function refusalMessage({ refusal, capacity, fresh }) {
        const said = refusalWords(refusal);
        const lead = document.createElement('strong');
        lead.textContent = say('messages.lead');
        if (refusal.from !== 'link') return [lead, ' ', ...said];
        const values = { refusal: said, capacity };
        return [lead, ' ', ...(fresh ? sayParts('messages.link-refused-fresh', values) : sayParts('messages.link-refused', values))];
    }

    // ---- Practice: the question, the verdict, the score.

    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawPractice(state, relabel) {
        const { practice } = state;
        elements.practise.setAttribute('aria-pressed', String(practice.on));
        const { right, made, answersRight, answers } = scoreOf(practice);
        elements.score.textContent = practice.on ? texts.sayCount('practice.score', made, { right, made, answers: answersRight, asked: answers }) : '';
        const previous = drawn?.practice;
        const { pending, exercise } = practice;
        // An exercise chosen closes the list it was chosen from, which would
        // push its question away.
        if (exercise !== null && exercise.fragment !== previous?.exercise?.fragment) elements.exercises.open = false;
        // The class vote is an exercise's; its answer waits for Reveal.
        elements.classVote.hidden = exercise === null;
        elements.classVote.setAttribute('aria-pressed', String(practice.vote));
        const vote = voting(state);
        elements.voteHint.hidden = !vote;
        elements.check.textContent = vote ? say('practice.reveal') : say('practice.check');
        // The exercise's prompt stays above its questions while it runs, in
        // the direction of its own script (the element's dir=auto).
        const prompt = withControlPictures(exercise ? shownExercise(exercise).prompt : '');
        elements.exercisePrompt.hidden = prompt === '';
        if (elements.exercisePrompt.textContent !== prompt) elements.exercisePrompt.textContent = prompt;
        elements.prediction.hidden = pending === null;
        // A question is asked afresh (its form emptied) when it is another
        // one: other words, or another exercise's, or the same words asked
        // again after a verdict.
        if (pending !== null && (previous?.pending !== pending || previous?.exercise !== exercise || previous?.verdict)) {
            askFor(state, pending);
        } else if (pending !== null && relabel) {
            drawQuestion(state, pending);
        }
        // After Cancel, the way back to the exercise's question.
        const setAside = questionSetAside(state);
        elements.backToQuestion.hidden = !setAside;
        if (setAside && exercise !== null) {
            elements.backToQuestion.textContent = say('practice.back-to-question', { number: exercise.next + 1, total: exercise.practice.length });
            if (previous?.pending !== null && previous?.pending !== undefined) elements.backToQuestion.focus();
        }
        const { problem } = practice;
        if (problem === null) elements.predictionProblem.textContent = '';
        else if (problem.typed === '') elements.predictionProblem.textContent = missing[problem.name]();
        else if (problem.digits !== undefined) {
            elements.predictionProblem.textContent = say('practice.too-many-digits', { word: problem.typed, question: labels[problem.name](), digits: problem.digits });
        } else elements.predictionProblem.textContent = say('practice.not-a-number', { word: problem.typed, question: labels[problem.name]() });
        if (problem !== null && problem !== previous?.problem && problem.name !== 'outcome') {
            byId(`predict-${problem.name}`).focus();
        }
        elements.verdict.hidden = practice.verdict === null;
        // The summary is the end's alone: Undo or another exercise takes it away.
        elements.exerciseSummary.hidden = !exerciseEnded(practice);
        if (practice.verdict !== null && (relabel || practice.verdict !== previous?.verdict)) drawVerdict(state, practice.verdict, !relabel);
    }

    /** The catalogue's words for a question left out. @type {Record<string, () => string>} */
    const missing = {
        outcome: () => say('practice.missing-outcome'), slot: () => say('practice.missing-slot'),
        value: () => say('practice.missing-value'), first: () => say('practice.missing-first'),
        last: () => say('practice.missing-last'), count: () => say('practice.missing-count'),
        removed: () => say('practice.missing-removed'), never: () => say('practice.missing-never'),
    };
    /** The catalogue's words for a question. @type {Record<string, () => string>} */
    const labels = {
        outcome: () => say('practice.outcome'), slot: () => say('practice.slot'), value: () => say('practice.value'),
        first: () => say('practice.first'), last: () => say('practice.last'), count: () => say('practice.count'),
        removed: () => say('practice.removed'), never: () => say('practice.never'),
    };

    // The form for one operation: the outcome as two choices, each number
    // as a field of its own, emptied for a new question.
    /** @param {PageState} state @param {string} words */
    function askFor(state, words) {
        drawQuestion(state, words);
        const kind = kindOfWords(words);
        for (const name of questionNames) elements.predictParts[name].hidden = !askedOf[kind].includes(name);
        for (const input of elements.prediction.querySelectorAll('input')) {
            if (input.type === 'radio') input.checked = false;
            else input.value = '';
        }
        // In a class vote, Reveal is what the teacher presses once the class has voted.
        if (voting(state)) elements.check.focus({ preventScroll: true });
        else /** @type {HTMLInputElement | null} */ (elements.prediction.querySelector('.predict-part:not([hidden]) input'))?.focus({ preventScroll: true });
        keepRingInView();
    }

    // The question of the form, in words.
    /** @param {PageState} state @param {string} words */
    function drawQuestion(state, words) {
        const { exercise } = state.practice;
        // In an exercise, the question with the exercise's title, and without
        // it for the projector view, where the screen is short.
        const long = document.createElement('span');
        long.className = 'question-long';
        const short = document.createElement('span');
        short.className = 'question-short';
        if (exercise) {
            const values = { number: exercise.next + 1, total: exercise.practice.length, operation: words };
            long.replaceChildren(...sayParts('practice.question-in-exercise', { ...values, title: [isolated(shownExercise(exercise).title)] }));
            short.textContent = say('practice.question-numbered', values);
        } else {
            long.textContent = say('practice.question', { operation: words });
            short.textContent = long.textContent;
        }
        elements.predictionLegend.replaceChildren(long, short);
    }

    // The verdict as a table, a row a question: what the learner said, what
    // the engine did, and the mark in words; new, it takes the focus to Next
    // and keeps the ring in view.
    /** @param {PageState} state @param {Verdict} verdict @param {boolean} arrived */
    function drawVerdict(state, verdict, arrived) {
        const { operation } = verdict;
        // An answer revealed with nothing said shows the engine's answers alone.
        elements.verdict.classList.toggle('revealed', !verdict.said);
        if (!verdict.said) elements.verdictCaption.textContent = say('verdict.revealed', { operation });
        else if (verdict.right) elements.verdictCaption.textContent = say('verdict.all-right', { operation });
        else elements.verdictCaption.textContent = say('verdict.not-all-right', { operation });
        elements.verdictBody.replaceChildren(...verdict.marks.map((mark) => {
            const line = document.createElement('tr');
            const question = document.createElement('th');
            question.scope = 'row';
            question.textContent = labels[mark.name]();
            line.append(question);
            for (const text of [shownAnswer(mark.name, mark.you), shownAnswer(mark.name, mark.engine), markWords(mark)]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            /** @type {HTMLElement} */ (line.lastElementChild).className = markClass(mark);
            return line;
        }));
        elements.verdictRule.textContent = verdict.rule ? say('verdict.rule', { rule: texts.ruleTitle(verdict.rule) }) : say('verdict.print');
        drawLesson(elements.verdictLesson, texts, slips, verdict, elements.codeLines, (name) => labels[name]());
        const { exercise } = state.practice;
        const next = exercise?.practice[exercise.next];
        const ended = exerciseEnded(state.practice);
        elements.nextPrediction.hidden = !next;
        elements.nextPrediction.textContent = next ? say('verdict.next', { operation: next }) : '';
        elements.exerciseEnd.textContent = exercise && ended
            ? say('verdict.exercise-done', { right: exercise.answers.filter((answer) => answer.right).length, total: exercise.practice.length }) : '';
        elements.exerciseSummaryBody.replaceChildren(...(exercise && ended ? exercise.answers.map(summaryLine) : []));
        if (!arrived) return;
        if (next) elements.nextPrediction.focus({ preventScroll: true });
        keepRingInView();
    }

    // A question or a verdict is read beside the ring, or under it on a
    // narrow screen: the page is brought to the ring's heading, so that the
    // focus moving to the form or to Next does not push the ring away.
    function keepRingInView() {
        elements.ringHead.scrollIntoView({ block: 'start' });
    }

    // A question's mark in words: right, not right, or (in a class vote)
    // not marked, when nothing was said of it.
    /** @param {import('./practice.js').Mark} mark */
    function markWords(mark) {
        if (mark.you === undefined) return say('verdict.not-marked');
        return mark.right ? say('verdict.right') : say('verdict.wrong');
    }

    /** @param {import('./practice.js').Mark} mark */
    const markClass = (mark) => (mark.you === undefined ? 'unmarked' : mark.right ? 'right' : 'wrong');

    // A line of the exercise's summary: the question's number, the
    // operation asked, the engine's answer to each question, and whether
    // the learner (or the class) was right.
    /** @param {Verdict} answer @param {number} index */
    function summaryLine(answer, index) {
        const line = document.createElement('tr');
        const engineAnswer = answer.marks.map((mark) => say('verdict.summary-part', { question: labels[mark.name](), answer: shownAnswer(mark.name, mark.engine) }))
            .join(say('verdict.summary-joiner'));
        let markText = say('verdict.not-said');
        if (answer.said) markText = answer.right ? say('verdict.right') : say('verdict.wrong');
        // The question's number and its operation, in the engine's words.
        const operation = document.createElement('code');
        operation.textContent = answer.operation;
        const asked = document.createElement('th');
        asked.scope = 'row';
        asked.replaceChildren(...sayParts('verdict.summary-asked', { number: index + 1, operation: [operation] }));
        line.append(asked);
        for (const text of [engineAnswer, markText]) {
            const cell = document.createElement('td');
            cell.textContent = text;
            line.append(cell);
        }
        /** @type {HTMLElement} */ (line.lastElementChild).className = answer.said ? (answer.right ? 'right' : 'wrong') : 'unmarked';
        return line;
    }

    /** An answer as the verdict shows it: the outcome in words, a number as it is. @param {string} name @param {number | string | undefined} answer */
    function shownAnswer(name, answer) {
        if (answer === undefined) return say('verdict.not-said');
        if (name !== 'outcome') return String(answer);
        return answer === 'done' ? say('practice.done') : say('practice.refused');
    }

    /** What a screen reader hears of the verdict drawn. @param {Verdict} verdict */
    function heardVerdict(verdict) {
        const values = {
            operation: verdict.operation,
            marks: verdict.marks.map((mark) => (verdict.said
                ? say('verdict.heard-mark', { question: labels[mark.name](), you: shownAnswer(mark.name, mark.you), engine: shownAnswer(mark.name, mark.engine) })
                : say('verdict.heard-engine-mark', { question: labels[mark.name](), engine: shownAnswer(mark.name, mark.engine) })))
                .join(say('verdict.heard-marks-joiner')),
            rule: elements.verdictRule.textContent ?? '',
            end: elements.exerciseEnd.textContent ?? '',
        };
        if (!verdict.said) return say('verdict.heard-revealed', values);
        return verdict.right ? say('verdict.heard-right', values) : say('verdict.heard-wrong', values);
    }

    // ---- The whole page.

    /**
     * Draws `state`, changing only what differs from the state drawn last.
     * @param {PageState} state
     */
    function render(state) {
        if (state.session === null) return;
        const previous = drawn;
        const relabel = state.language !== languageDrawn;
        if (relabel) showLanguage(state.language);
        drawModes(state);
        // The projector view opens on the ring, wherever the page was scrolled to.
        if (previous !== null && state.projector && !previous.projector) keepRingInView();
        if (relabel || previous?.message !== state.message) {
            elements.message.replaceChildren(...(state.message ? refusalMessage(state.message) : []));
        }
        if (previous?.lines !== state.lines) drawLines(state);
        if (relabel) relabelOutput(state);
        const last = newestStep(state);
        const moved = previous?.row !== state.row || previous?.step !== state.step || previous?.session !== state.session;
        const changed = relabel || moved || previous?.zoom !== state.zoom || previous?.projector !== state.projector;
        if (changed || ringUnfit(state)) drawRing(state, relabel, changed);
        // Marked and scrolled to after every change: a change of mode can move the Trace's box.
        markSelection(state.step);
        elements.stepCount.textContent = present.stepCount(texts, state);
        elements.stepButtons.first.toggleAttribute('disabled', state.step === 0);
        elements.stepButtons.back.toggleAttribute('disabled', state.step === 0);
        elements.stepButtons.forward.toggleAttribute('disabled', state.step === last);
        elements.stepButtons.last.toggleAttribute('disabled', state.step === last);
        elements.play.disabled = last === 0;
        elements.play.textContent = state.playing ? say('stepper.pause') : say('stepper.play');
        const viewing = present.viewingNote(texts, state);
        elements.viewing.hidden = viewing === '';
        elements.viewing.textContent = viewing;
        elements.stepNote.textContent = present.stepNote(texts, state);
        if (relabel || previous?.operations !== state.operations || previous?.session !== state.session) {
            elements.command.textContent = present.shownCommand(texts, state);
        }
        elements.undo.disabled = !canUndo(state);
        elements.copyExercise.disabled = state.operations.length === 0;
        drawCapacityHint(state);
        if (relabel || previous?.session?.limits !== state.session.limits) {
            const { smallestValue, largestValue } = state.session.limits;
            elements.valueHint.textContent = say('operations.value-hint', { smallest: smallestValue, largest: largestValue });
        }
        if (previous?.session?.capacity !== state.session.capacity || previous?.session?.reset !== state.session.reset) {
            if (state.session.reset) elements.capacity.value = String(state.session.capacity);
            drawCapacityHint(state);
        }
        drawPractice(state, relabel);
        drawCopyForm(state, relabel);
        drawRunningExercise(state, relabel);
        if (state.status !== null && state.status !== previous?.status) {
            elements.status.textContent = statusText[state.status.kind](state);
        }
        if (state.practice.verdict !== null && state.practice.verdict !== previous?.practice.verdict) {
            elements.status.textContent = heardVerdict(state.practice.verdict);
        }
        // Whether the address shows the state yet (it is written when the
        // page is idle), for whoever reads the address; once it does, the
        // links to the other languages are the address in them.
        elements.body.dataset.address = state.address.written ? 'written' : 'pending';
        if (relabel || (state.address.written && !previous?.address.written)) drawLanguageLinks(state);
        drawn = state;
    }

    /** What the status line says of each kind of news. @type {Record<string, (state: PageState) => string>} */
    const statusText = {
        step: (state) => present.heardStep(texts, state, rules),
        played: () => say('stepper.played'),
        'demonstration-ended': () => say('stepper.demonstration-ended'),
    };

    // The page's modes as classes of the body, which the style lays out,
    // set first, so that what is drawn after is placed as it will be seen.
    /** @param {PageState} state */
    function drawModes({ projector, practice, operations }) {
        const modes = { projector, begun: operations.length > 0 || practice.on, practising: practice.on, exercising: practice.exercise !== null,
            asking: practice.pending !== null, judged: practice.verdict !== null, ended: exerciseEnded(practice) };
        for (const [name, on] of Object.entries(modes)) elements.body.classList.toggle(name, on);
        elements.projector.setAttribute('aria-pressed', String(projector));
    }

    /** @param {PageState} state */
    function drawCapacityHint(state) {
        const { text, pending } = present.capacityHint(texts, state, elements.capacity.value);
        elements.capacityHint.textContent = text;
        elements.capacity.classList.toggle('pending', pending);
    }

    /** The controls on, once the engine is ready. */
    function ready() {
        for (const id of controlIds) byId(id).removeAttribute('disabled');
        elements.body.dataset.ready = 'true';
    }

    /** The page's address without its fragment. */
    const base = () => location.href.replace(/#.*$/, '');

    /**
     * The exercises' links, Start here the first of them, each in the
     * language in view. The exercise in progress chosen again starts again:
     * its address is the same, so the browser would not say so, and `choose`
     * is called with its link.
     * @param {(fragment: string) => void} choose
     */
    function bindExercises(choose) {
        /** @param {MouseEvent} event */
        const chosen = (event) => {
            const link = event.target instanceof Element ? event.target.closest('a') : null;
            if (!(link instanceof HTMLAnchorElement) || link.hash === '' || location.hash !== link.hash) return;
            event.preventDefault();
            choose(link.hash.slice(1));
        };
        elements.startHere.addEventListener('click', chosen);
        elements.exerciseList.addEventListener('click', chosen);
        drawExercises();
    }

    /** The exercises' links drawn: the page's, then one for an exercise from elsewhere. @type {HTMLAnchorElement[]} */
    let exerciseLinks = [];
    /** @type {HTMLAnchorElement | null} */
    let otherExercise = null;
    /** The address of a link in the language in view. @param {string} fragment */
    const address = (fragment) => `${base()}#${inLanguage(fragment, texts.language)}`;
    /** A link's fragment as the exercise is known, without its language. @param {HTMLAnchorElement} link */
    const ownOf = (link) => exercisePart(link.hash.slice(1));

    // The exercises' links in the language in view, and a place for the link
    // of an exercise from elsewhere while it runs.
    function drawExercises() {
        const exercises = exercisesOf(say);
        elements.startHere.href = address(exercises[0].fragment);
        /** @param {string} fragment @param {string} title */
        const entryOf = (fragment, title) => {
            const entry = document.createElement('li');
            const link = document.createElement('a');
            link.href = address(fragment);
            // A title alone, in the direction of its own script.
            link.dir = 'auto';
            link.textContent = withControlPictures(title);
            entry.append(link);
            return { entry, link };
        };
        const listed = exercises.map((item) => entryOf(item.fragment, item.title));
        const other = entryOf('', '');
        other.entry.hidden = true;
        exerciseLinks = listed.map(({ link }) => link);
        otherExercise = other.link;
        elements.exerciseList.replaceChildren(...listed.map(({ entry }) => entry), other.entry);
    }

    // The exercise running marked in the list; one from elsewhere (a
    // teacher's link, or the page's in another language) listed by its
    // title while it runs.
    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawRunningExercise(state, relabel) {
        const exercise = state.practice.exercise;
        if (otherExercise === null || (!relabel && drawn !== null && drawn.practice.exercise?.fragment === exercise?.fragment)) return;
        const fragment = exercise ? shownExercise(exercise).fragment : null;
        for (const link of exerciseLinks) link.toggleAttribute('aria-current', fragment !== null && ownOf(link) === fragment);
        const fromElsewhere = exercise !== null && fragment === null;
        const entry = /** @type {HTMLElement} */ (otherExercise.parentElement);
        entry.hidden = !fromElsewhere;
        otherExercise.toggleAttribute('aria-current', fromElsewhere);
        if (fromElsewhere && exercise !== null) {
            otherExercise.href = address(exercise.fragment);
            otherExercise.textContent = withControlPictures(exercise.title || say('practice.from-link'));
        }
    }

    /**
     * An exercise as the page shows it: one of the page's own, known by its
     * scenario, with its title in the language in view, when its link
     * gives neither title nor prompt, or the title the page gives it in one
     * of its languages (its prompt in the language in view too), and its
     * fragment in the list; else the link's own title and prompt (an
     * untitled teacher's exercise from a link), and no fragment of the list.
     * @param {import('./state.js').Exercise} exercise
     * @returns {{ title: string, prompt: string, fragment: string | null }}
     */
    function shownExercise(exercise) {
        const own = exercisesOf(say);
        const index = own.findIndex((item) => scenarioPart(item.fragment) === scenarioPart(exercise.fragment));
        if (index >= 0) {
            const titles = texts.languages.map((language) => exercisesOf(texts.textsIn(language).say)[index].title);
            if (exercise.title === '' && exercise.prompt === '') return { title: own[index].title, prompt: '', fragment: own[index].fragment };
            if (titles.includes(exercise.title)) return { ...own[index] };
        }
        return { title: exercise.title || say('practice.from-link'), prompt: exercise.prompt, fragment: null };
    }

    // Copy as exercise's form: the hints give the engine's limits; what
    // the engine refused of the link is said, at the field it is about.
    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawCopyForm(state, relabel) {
        const { copyForm, session } = state;
        const previous = drawn?.copyForm;
        elements.exerciseForm.hidden = !copyForm.open;
        if (session !== null && (relabel || previous?.open !== copyForm.open)) {
            elements.exerciseTitleHint.textContent = say('exercises.title-hint', { limit: session.limits.longestTitle });
            elements.exercisePromptHint.textContent = say('exercises.prompt-hint', { limit: session.limits.longestPrompt });
        }
        if (!relabel && previous?.refusal === copyForm.refusal && previous?.open === copyForm.open) return;
        elements.exerciseFormProblem.replaceChildren(...(copyForm.refusal ? refusalWords(copyForm.refusal) : []));
        if (relabel) return;
        if (copyForm.refusal) (copyForm.refusal.kind === 'link-prompt-too-long' ? elements.exercisePromptText : elements.exerciseTitle).focus();
        else if (copyForm.open && !previous?.open) elements.exerciseTitle.focus();
    }

    // ---- The language.

    /**
     * Every text of the page in `language`: the template's (each marked with
     * its key by the page's build), the README's account in that language
     * and the exercises' links; every other text is drawn again by the
     * render that follows. What the status line said is gone with its
     * language.
     * @param {string} language
     */
    function showLanguage(language) {
        texts.use(language);
        languageDrawn = language;
        document.documentElement.lang = language;
        for (const element of document.querySelectorAll('[data-text]')) {
            if (element instanceof HTMLElement) element.replaceChildren(...templateParts(say(element.dataset.text ?? '', { version })));
        }
        for (const element of labelled) {
            for (const name of element.getAttributeNames().filter((each) => each.startsWith('data-text-'))) {
                element.setAttribute(name.slice('data-text-'.length), say(element.getAttribute(name) ?? '', { version }).replace(/`/g, ''));
            }
        }
        for (const account of document.querySelectorAll('.account-text')) {
            if (account instanceof HTMLElement) account.hidden = account.dataset.language !== language;
        }
        drawExercises();
        elements.status.textContent = '';
    }

    /**
     * A text of the template as parts: its `code` as code elements.
     * @param {string} text
     */
    function templateParts(text) {
        return text.split('`').map((part, index) => {
            if (index % 2 === 0) return part;
            const code = document.createElement('code');
            code.textContent = part;
            return code;
        }).filter((part) => part !== '');
    }

    /**
     * The page's languages, each named in itself: the one in view marked
     * current, each other a link to the address in it.
     * @param {PageState} state
     */
    function drawLanguageLinks(state) {
        elements.languages.replaceChildren(...texts.languages.map((language) => {
            const entry = document.createElement('li');
            const current = language === state.language;
            const name = document.createElement(current ? 'span' : 'a');
            name.lang = language;
            name.dataset.language = language;
            name.textContent = texts.textsIn(language).say('languages.own-name');
            if (name instanceof HTMLAnchorElement) {
                name.hreflang = language;
                name.href = `${base()}#${addressOf(state, language)}`;
            } else {
                name.setAttribute('aria-current', 'true');
                entry.className = 'current';
            }
            entry.append(name);
            return entry;
        }));
    }

    /**
     * `text` to the clipboard; without clipboard access (some browsers from
     * file://) `shownIn`, which shows it in full, is selected for the
     * keyboard to copy, and `selectedNote` says so.
     * @param {string} text
     * @param {HTMLElement} shownIn
     * @param {string} selectedNote
     */
    async function copyText(text, shownIn, selectedNote) {
        try {
            await navigator.clipboard.writeText(text);
            elements.status.textContent = say('operations.copied', { text });
        } catch {
            shownIn.textContent = text;
            const range = document.createRange();
            range.selectNodeContents(shownIn);
            getSelection()?.removeAllRanges();
            getSelection()?.addRange(range);
            elements.status.textContent = selectedNote;
        }
    }

    // A window resized (a screen turned, a projector's window) changes the
    // ring's box and the view's type: the drawing is made again for them.
    window.addEventListener('resize', () => {
        if (drawn !== null && ringUnfit(drawn)) drawRing(drawn, false, false);
    });

    return { elements, render, ready, bindExercises, showLanguage, copyText, drawCapacityHint };
}

/** @typedef {ReturnType<typeof createView>} View */
