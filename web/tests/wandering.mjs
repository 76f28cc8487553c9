// The page used as people use it: seeded random sequences of actions
// (operations, Undo, stepping, Play, the views, practice and exercises,
// links), shared by the Node tests of the page's logic (logic/) and by the
// browser's (wander.test.mjs), so that a seed wanders alike in both. Here:
// the generator; a model of what the page is to show after each action,
// made of the page's rules (which step is in view, which operations the
// scenario holds, what practice asks) and never of the queue's facts; and
// the native queue-trace's text read as rows, which is where the facts come
// from. No package and no page module is needed: both kinds of test load it.
import { nativeTrace } from './native.mjs';

/**
 * A small fixed-seed generator, so that a failure can be replayed: each
 * call gives a whole number below `limit`.
 * @param {number} seed
 * @returns {(limit: number) => number}
 */
export function randomSource(seed) {
    let state = seed >>> 0;
    return (limit) => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state % limit;
    };
}

// ---- queue-trace's text, as rows.

/**
 * queue-trace's words for a scenario: the capacity, then each operation's.
 * @param {number} capacity
 * @param {string[]} operations  in the engine's words, "put 5", "get"
 */
export const commandWords = (capacity, operations) => [String(capacity), ...operations.flatMap((words) => words.split(' '))];

/**
 * The words queue-trace is given by the command the page shows for Copy
 * command ("queue-trace 3 put 1 get", or "queue-trace 3 </dev/null").
 * @param {string} command
 */
export function wordsOfCommand(command) {
    const words = command.split(' ');
    if (words[0] !== 'queue-trace') throw new Error(`not a queue-trace command: ${command}`);
    return words.slice(1).filter((word) => word !== '</dev/null');
}

/**
 * queue-trace's words read back as the capacity and the operations, in the
 * engine's words: ["3", "put 1", "get"].
 * @param {string[]} words
 */
export function operationsOfCommand([capacity, ...words]) {
    const operations = [];
    for (let index = 0; index < words.length; ++index) {
        operations.push(words[index] === 'put' ? `put ${words[++index]}` : words[index]);
    }
    return [capacity, ...operations];
}

/** @type {Map<string, { header: string, rows: string[][] }>} */
const traces = new Map();

/**
 * queue-trace's text for `words` as its header and its rows, each row its
 * line and the report lines below it (a print's); row 0 is the fresh queue.
 * @param {string[]} words
 */
export function traceRows(words) {
    const key = words.join(' ');
    const known = traces.get(key);
    if (known) return known;
    const run = nativeTrace(words);
    if (run.status !== 0) throw new Error(`queue-trace ${key} failed: ${run.stderr}`);
    const [header, ...lines] = run.stdout.replace(/\n$/, '').split('\n');
    /** @type {string[][]} */
    const rows = [];
    for (const line of lines) {
        if (line.startsWith(' ')) rows[rows.length - 1].push(line);
        else rows.push([line]);
    }
    const trace = { header, rows };
    if (traces.size > 2000) traces.clear();
    traces.set(key, trace);
    return trace;
}

/**
 * The first row the page holds lines of while `step` is in view: the lines
 * window (lines.js) holds at most `heldRows` rows, and of the rows up to the
 * step the fewest whose lines, Trace and Program output together, reach
 * `heldLines`, back to the fresh queue at most.
 * @param {number[]} sizes  the lines of each row, Trace and Program output together
 * @param {number} step
 * @param {{ heldRows: number, heldLines: number }} window
 */
export function firstHeldRow(sizes, step, { heldRows, heldLines }) {
    let from = step;
    let count = sizes[step];
    while (from > 0 && step - from + 1 < heldRows && count < heldLines) {
        from -= 1;
        count += sizes[from];
    }
    return from;
}

/**
 * The lines of each row up to `step`: its lines of queue-trace's text and
 * its lines of Program output.
 * @param {{ rows: string[][] }} trace
 * @param {{ row: number }[]} output  Program output of rows 0 to step
 * @param {number} step
 */
export function rowSizes(trace, output, step) {
    const sizes = trace.rows.slice(0, step + 1).map((lines) => lines.length);
    for (const line of output) sizes[line.row] += 1;
    return sizes;
}

/**
 * The text the Trace holds from row `from` to `step`: the header, then the
 * lines of those rows.
 * @param {{ header: string, rows: string[][] }} trace
 * @param {number} from
 * @param {number} step
 */
export function heldTraceText(trace, from, step) {
    const lines = [trace.header, ...trace.rows.slice(from, step + 1).flat()];
    return lines.map((line) => `${line}\n`).join('');
}

/**
 * The score with a prediction counted (`sign` 1) or taken back (-1): a
 * right one right in all its answers, a wrong one wrong in one of them.
 * @param {{ right: number, made: number, answersRight: number, answers: number }} score
 * @param {{ right: boolean, marks: number }} answer
 * @param {number} sign
 */
export const scoreWith = (score, { right, marks }, sign) => ({
    right: score.right + sign * (right ? 1 : 0),
    made: score.made + sign,
    answersRight: score.answersRight + sign * (right ? marks : marks - 1),
    answers: score.answers + sign * marks,
});

/**
 * One row of queue-trace read back: its label, its cells, and first, last
 * and count.
 * @param {string} line
 */
export function rowFacts(line) {
    const label = line.slice(0, line.indexOf('[')).trim();
    const cells = line.slice(line.indexOf('[') + 1, line.lastIndexOf(']')).split('|').map((cell) => cell.trim());
    const [first, last, count] = line.slice(line.lastIndexOf(']') + 1).trim().split(/\s+/).map(Number);
    return { label, cells, first, last, count };
}

/**
 * @typedef {{ outcome?: string, slot?: number, value?: number, first?: number, last?: number, count: number,
 *   removed?: number, never?: number }} Answers
 *
 * A row of queue-trace as the questions practice asks of its operation:
 * the outcome, the slot written or the value returned, first, last and
 * count; for print, the count and the slots removed and never written.
 * @param {string} line
 * @returns {Answers}
 */
export function answersOf(line) {
    const { label, cells, first, last, count } = rowFacts(line);
    if (label === 'print') {
        return { count, removed: cells.filter((cell) => cell.startsWith('(')).length, never: cells.filter((cell) => cell === '.').length };
    }
    const done = !label.endsWith('refused');
    /** @type {Answers} */
    const answers = { outcome: done ? 'done' : 'refused', first, last, count };
    if (label.startsWith('put') && done) answers.slot = last;
    if (label.startsWith('get ->')) answers.value = Number(label.split(' ')[2]);
    return answers;
}

/**
 * The operations of queue-trace's rows, in the engine's words, from their
 * labels ("put 10 refused" was "put 10", "get -> 3" was "get"): how the
 * tests learn the demonstration's script from queue-trace without
 * arguments, which runs it.
 * @param {{ rows: string[][] }} trace
 */
export function operationsOfRows({ rows }) {
    return rows.slice(1).map(([line]) => {
        const [kind, value] = rowFacts(line).label.split(' ');
        return kind === 'put' ? `put ${value}` : kind;
    });
}

/**
 * queue-demo's script as queue-trace runs it without arguments: its
 * capacity (the header's slots) and its operations.
 */
export function demonstrationScript() {
    const trace = traceRows([]);
    return { capacity: rowFacts(trace.rows[0][0]).cells.length, operations: operationsOfRows(trace) };
}

// ---- Links.

/** @param {string[]} operations */
const joined = (operations) => operations.map((words) => words.replace(/ /g, '+')).join(',');

/**
 * A scenario's link written as a user might write it: ops before capacity
 * (never the order the page writes its address in, so that opening one is
 * always a change of the address).
 * @param {{ capacity?: number, operations: string[], practice?: string[] }} scenario
 */
export function linkOf({ capacity, operations, practice = [] }) {
    const parts = [`ops=${joined(operations)}`];
    if (capacity !== undefined) parts.push(`capacity=${capacity}`);
    if (practice.length > 0) parts.push(`practice=${joined(practice)}`);
    return parts.join('&');
}

/** @param {string} fragment */
const partsOf = (fragment) => /** @type {Record<string, string>} */ (Object.fromEntries(fragment.split('&').filter(Boolean).map((part) => part.split('='))));

/**
 * What a well-formed link holds: its capacity (else `capacity`, the
 * session's, which a link without one keeps), its operations and those to
 * predict. The links read here are the tests' own and the page's exercises.
 * @param {string} fragment
 * @param {number} capacity
 */
export function scenarioOfLink(fragment, capacity) {
    const parts = partsOf(fragment);
    /** @param {string | undefined} list */
    const words = (list) => (list ? list.split(',').map((item) => item.replace(/\+/g, ' ')) : []);
    return {
        capacity: parts.capacity === undefined ? capacity : Number(parts.capacity),
        operations: words(parts.ops),
        practice: words(parts.practice),
    };
}

/**
 * Where a link says the page stands: the predictions made so far of its
 * exercise, and whether it asks for the projector view.
 * @param {string} fragment
 */
export function standingOfLink(fragment) {
    const { predicted, view } = partsOf(fragment);
    return { predicted: predicted ? predicted.split(',').length : 0, projector: view === 'projector' };
}

/**
 * A link's keys that make its exercise, without where it stands, the view
 * or the language.
 * @param {string} fragment
 */
const exerciseKeysOf = (fragment) => fragment.split('&').filter((part) => /^(capacity|ops|practice|title|prompt)=/.test(part)).join('&');

/**
 * The address the page wrote (or kept), as the model holds it
 * (PageModel's `address`): the link as opened, or the exercise's link and
 * how many of its questions are answered, or the scenario; with the view.
 * @param {string} fragment
 * @param {PageModel} model
 */
export function modelledAddress(fragment, model) {
    if ('link' in model.address) return { link: fragment };
    const { projector, predicted } = standingOfLink(fragment);
    if ('exercise' in model.address) return { exercise: exerciseKeysOf(fragment), predicted, projector };
    const { capacity, operations } = scenarioOfLink(fragment, Number.NaN);
    return { capacity, operations, projector };
}

/**
 * Links that load nothing, each with the queue the page shows instead: a
 * fresh queue of the demonstration's (queue-demo's) capacity, whatever is
 * wrong with the link, its capacity good or not.
 */
export const badLinks = [
    { fragment: 'ops=put+1,pat&capacity=3', shows: 'demonstration' },
    { fragment: 'ops=put+99999999999&capacity=4', shows: 'demonstration' },
    { fragment: 'capacity=3&ops=put+1&practice=put+x', shows: 'demonstration' },
    { fragment: 'ops=get&capacity=0', shows: 'demonstration' },
    { fragment: 'capacity=3&colour=red', shows: 'demonstration' },
    { fragment: 'capacity=3&capacity=4', shows: 'demonstration' },
];

/** Values typed into Value: the engine's words for a good one, null for one it refuses. */
export const typedValues = [
    { typed: 'x', words: null },
    { typed: '', words: null },
    { typed: '1.5', words: null },
    { typed: '2147483648', words: null },
    { typed: ' 7 ', words: 'put 7' },
    { typed: '-2147483648', words: 'put -2147483648' },
];

/** Capacities typed into Capacity: the capacity, or null for one the engine refuses. */
export const typedCapacities = [
    { typed: '0', capacity: null },
    { typed: '65', capacity: null },
    { typed: 'three', capacity: null },
    { typed: '17', capacity: 17 },
];

// ---- The model: what the page is to show.

/**
 * @typedef {{ capacity: number, operations: string[], kept: number, undoAt: number }} SetAside
 * @typedef {{ title: string, fragment: string, practice: string[], next: number, answers: { right: boolean, marks: number }[], at: number }} ExerciseModel
 * @typedef {{ kind: string, [detail: string]: any }} Action
 */

/**
 * The page as its rules say it behaves, action by action. The session is
 * the engine's as the page's user sees it: a capacity, the operations (the
 * command's), and what the last change set aside for one Undo. `address`
 * is what the browser's address holds: a link as opened, or the scenario
 * the page wrote last; `wrote` is how the last action wrote it.
 */
export class PageModel {
    /**
     * @param {{ exercises: { title: string, fragment: string }[], fromLink: string,
     *   demonstration: { capacity: number, operations: string[] } }} surroundings
     */
    constructor({ exercises, fromLink, demonstration }) {
        this.exercises = exercises;
        this.fromLink = fromLink;
        this.script = demonstration;
        this.capacity = 0;
        /** @type {string[]} */
        this.operations = [];
        /** @type {SetAside | null} */
        this.aside = null;
        this.step = 0;
        this.playing = false;
        this.demonstration = false;
        this.projector = false;
        this.zoom = false;
        this.practice = {
            on: false,
            /** @type {string | null} */ pending: null,
            problem: false,
            /** @type {ExerciseModel | null} */ exercise: null,
            score: { right: 0, made: 0, answersRight: 0, answers: 0 },
            /** @type {{ right: boolean, operation: string } | null} */ verdict: null,
        };
        /** @type {{ dropped: number, restored: number, step: number } | null} */
        this.note = null;
        /** @type {{ link: string } | { capacity: number, operations: string[], projector: boolean }
         *   | { exercise: string, predicted: number, projector: boolean }} */
        this.address = { link: '' };
        /** @type {'push' | 'replace' | null} */
        this.wrote = null;
    }

    get steps() { return this.operations.length; }

    /** Whether Undo acts: the engine has something to undo and, in an exercise, an answer is there to take back. */
    get canUndo() {
        const undoable = this.steps > 0 || (this.aside !== null && this.aside.undoAt === this.steps);
        const { exercise } = this.practice;
        return undoable && (exercise === null || exercise.answers.length > 0);
    }

    /** The step a question runs from: the exercise's own, else the one in view. */
    get askedFrom() {
        return this.practice.exercise ? this.practice.exercise.at : this.step;
    }

    /** The scenario a question's operation runs in, the operation last: where its row is. */
    get askedScenario() {
        const { pending } = this.practice;
        if (pending === null) throw new Error('no question');
        return { capacity: this.capacity, operations: [...this.operations.slice(0, this.askedFrom), pending] };
    }

    // The engine's session after an operation at step `from`: an earlier
    // step is continued from, the later steps set aside for one Undo.
    /** @param {string} words @param {number} from */
    operate(words, from) {
        if (from < this.steps) {
            this.aside = { capacity: this.capacity, operations: this.operations, kept: from, undoAt: from + 1 };
            this.note = { dropped: this.steps - from, restored: 0, step: from };
            this.operations = [...this.operations.slice(0, from), words];
        } else {
            this.aside = null;
            this.note = null;
            this.operations = [...this.operations, words];
        }
        this.step = this.steps;
    }

    // Undo in the engine: what the last change set aside comes back, or
    // the last step goes. Whether a new session began.
    undoInEngine() {
        const { aside } = this;
        if (aside !== null && aside.undoAt === this.steps) {
            const restored = aside.operations.length - aside.kept;
            this.capacity = aside.capacity;
            this.operations = aside.operations;
            this.aside = null;
            this.note = restored > 0 ? { dropped: 0, restored, step: this.steps - 1 } : null;
            this.step = this.steps;
            return true;
        }
        this.operations = this.operations.slice(0, -1);
        this.note = null;
        this.step = this.steps;
        return false;
    }

    /**
     * The address written: the scenario, or while an exercise runs its link
     * and how many of its questions are answered; and the view.
     * @param {'push' | 'replace'} mode
     */
    write(mode) {
        const { exercise } = this.practice;
        this.address = exercise ? { exercise: exerciseKeysOf(exercise.fragment), predicted: exercise.answers.length, projector: this.projector }
            : { capacity: this.capacity, operations: this.operations, projector: this.projector };
        this.wrote = mode;
    }

    /** A change the user asked for: it ends Play and the demonstration and clears the verdict. @param {boolean} reset */
    operated(reset) {
        this.playing = false;
        this.demonstration = false;
        this.practice.verdict = null;
        if (reset) {
            this.practice.exercise = null;
            this.practice.pending = null;
        }
    }

    leaveExercise() {
        Object.assign(this.practice, { exercise: null, pending: null, problem: false, verdict: null });
    }

    /** @param {string} words */
    ask(words) {
        const { exercise } = this.practice;
        const inExercise = exercise !== null && words === exercise.practice[exercise.next];
        this.playing = false;
        Object.assign(this.practice, { on: true, pending: words, problem: false, verdict: null, exercise: inExercise ? exercise : null });
        // Out of the exercise, the address is the scenario's again.
        if (exercise !== null && !inExercise) this.write('replace');
    }

    /** Put, Get or Print, with the engine's words, or null for a Value it refuses. @param {string | null} words */
    request(words) {
        if (words === null) {
            this.playing = false;
            return;
        }
        if (this.practice.on) {
            this.ask(words);
            return;
        }
        this.operate(words, this.step);
        this.operated(false);
        this.write('replace');
    }

    /** @param {number} target */
    move(target) {
        this.playing = false;
        this.step = Math.max(0, Math.min(this.steps, target));
    }

    /**
     * A link opened: a new session whatever it holds, an exercise's link
     * starting the exercise.
     * @param {string} fragment
     * @param {{ capacity: number, operations: string[], practice: string[] } | null} scenario  null for a link that loads nothing
     * @param {number} [capacity]  the queue a link that loads nothing shows
     */
    opened(fragment, scenario, capacity = 0) {
        this.playing = false;
        this.demonstration = false;
        this.aside = null;
        this.note = null;
        this.capacity = scenario ? scenario.capacity : capacity;
        this.operations = scenario ? scenario.operations : [];
        this.step = this.steps;
        this.address = { link: fragment };
        this.leaveExercise();
        if (scenario && scenario.practice.length > 0) {
            // The title is the link's own (the engine reads it), none for a link without one.
            const title = new URLSearchParams(fragment).get('title') ?? '';
            const exercise = { title, fragment, practice: scenario.practice, next: 0, answers: [], at: this.steps };
            Object.assign(this.practice, { on: true, exercise, pending: scenario.practice[0] });
        }
        // The projector view stays on, and the address says so.
        if (scenario && this.projector && !standingOfLink(fragment).projector) this.write('replace');
    }

    /**
     * The model after `action` (see chooseAction for the kinds).
     * @param {Action} action
     */
    apply(action) {
        this.wrote = null;
        const { practice } = this;
        switch (action.kind) {
        case 'put':
            this.request(action.words);
            break;
        case 'get':
        case 'print':
            this.request(action.kind);
            break;
        case 'undo': {
            if (!this.canUndo) break;
            const { exercise } = practice;
            const reset = this.undoInEngine();
            if (exercise !== null) {
                // The answer taken back: its question is asked again.
                const taken = exercise.answers[exercise.answers.length - 1];
                exercise.next -= 1;
                exercise.answers = exercise.answers.slice(0, -1);
                exercise.at = this.steps;
                practice.score = scoreWith(practice.score, taken, -1);
                Object.assign(practice, { pending: exercise.practice[exercise.next], problem: false, verdict: null });
                this.playing = false;
                this.write('replace');
            } else {
                this.operated(reset);
                this.write('replace');
            }
            break;
        }
        case 'new-queue':
            if (action.capacity === null) {
                this.playing = false;
                break;
            }
            this.aside = { capacity: this.capacity, operations: this.operations, kept: 0, undoAt: 0 };
            this.capacity = action.capacity;
            this.operations = [];
            this.step = 0;
            this.note = null;
            this.operated(true);
            this.write('push');
            break;
        case 'first':
            this.move(0);
            break;
        case 'back':
            this.move(this.step - 1);
            break;
        case 'forward':
            this.move(this.step + 1);
            break;
        case 'last':
            this.move(this.steps);
            break;
        case 'row':
        case 'trace-key':
            this.move(action.target);
            break;
        case 'play':
            if (this.playing) {
                this.playing = false;
            } else {
                if (this.step >= this.steps) this.step = 0;
                this.playing = this.steps > 0;
            }
            break;
        case 'tick':
            this.step = Math.min(this.steps, this.step + 1);
            if (this.step >= this.steps) this.playing = false;
            break;
        case 'projector':
            if (this.projector !== action.on) {
                this.projector = action.on;
                this.write('replace');
            }
            break;
        case 'zoom':
            this.zoom = !this.zoom;
            break;
        case 'practice':
            if (practice.on) {
                const left = practice.exercise !== null;
                Object.assign(practice, { on: false, pending: null, problem: false, exercise: null, verdict: null });
                if (left) this.write('replace');
            } else {
                practice.on = true;
            }
            break;
        case 'answer': {
            if (action.how === 'missing') {
                practice.problem = true;
                break;
            }
            const { exercise } = practice;
            const operation = /** @type {string} */ (practice.pending);
            this.operate(operation, this.askedFrom);
            this.playing = false;
            this.demonstration = false;
            const right = action.how === 'right';
            // As many answers as the row's questions; a wrong prediction is wrong in one.
            const marks = Object.keys(answersOf(traceRows(commandWords(this.capacity, this.operations)).rows[this.steps][0])).length;
            const answer = { right, marks };
            practice.score = scoreWith(practice.score, answer, 1);
            Object.assign(practice, { pending: null, problem: false, verdict: { right, operation } });
            if (exercise) {
                exercise.next += 1;
                exercise.answers = [...exercise.answers, answer];
                exercise.at = this.steps;
            }
            this.write('replace');
            break;
        }
        case 'cancel':
            Object.assign(practice, { pending: null, problem: false });
            break;
        case 'next': {
            const { exercise } = practice;
            if (exercise && exercise.next < exercise.practice.length) this.ask(exercise.practice[exercise.next]);
            break;
        }
        case 'exercise': {
            const { fragment } = this.exercises[action.index];
            this.opened(fragment, scenarioOfLink(fragment, this.capacity));
            break;
        }
        case 'link':
            if (action.fragment === '') {
                // No link: the session as it is, from its newest step.
                this.playing = false;
                this.demonstration = false;
                this.note = null;
                this.step = this.steps;
                this.address = { link: '' };
                this.leaveExercise();
                if (this.projector) this.write('replace');
            } else if (action.bad) {
                this.opened(action.fragment, null, this.script.capacity);
            } else {
                this.opened(action.fragment, scenarioOfLink(action.fragment, this.capacity));
            }
            break;
        case 'demonstration':
            this.leaveExercise();
            this.aside = null;
            this.note = null;
            this.capacity = this.script.capacity;
            this.operations = this.script.operations;
            this.step = 0;
            this.demonstration = true;
            this.playing = this.steps > 0;
            this.write('push');
            break;
        case 'typing-key':
            break;
        default:
            throw new Error(`no such action: ${action.kind}`);
        }
    }
}

// ---- The generator.

/**
 * Operations in the engine's words, as a link's: runs of puts that fill
 * the ring, gets that drain it, now and then a print.
 * @param {(limit: number) => number} random
 * @param {number} length
 */
export function randomOperations(random, length) {
    return Array.from({ length }, () => {
        const choice = random(10);
        if (choice < 5) return `put ${random(40) - 5}`;
        return choice < 9 ? 'get' : 'print';
    });
}

/**
 * The next action for a page in the state `model` says, chosen by
 * `random` among those a user can take there (a disabled button is not
 * pressed; a key still is). Its fields say how a browser takes it (`via`)
 * and what the model needs (a Put's words, a row's number).
 * @param {(limit: number) => number} random
 * @param {PageModel} model
 * @param {{ heldRows: number, resets?: boolean }} options  the rows the Trace holds, and whether
 *   new scenarios (New queue, links, exercises, the demonstration) are taken
 * @returns {Action}
 */
export function chooseAction(random, model, { heldRows, resets = true }) {
    const { practice } = model;
    const { exercise, pending, verdict } = practice;
    const atStart = model.step === 0;
    const atEnd = model.step === model.steps;
    // The projector view shows the ring, the step controls (their keys
    // alone while practising, when the buttons step aside for the question),
    // Predict (but while a question or a verdict is shown) and the question
    // and the verdict.
    const controls = model.projector ? 0 : 1;
    const practising = !model.projector || (pending === null && verdict === null) ? 1 : 0;
    const stepButtons = !(model.projector && practice.on);
    /** @param {string[]} list */
    const pick = (list) => list[random(list.length)];
    /** @type {[number, () => Action][]} */
    const choices = [
        [7 * controls, () => {
            if (random(12) === 0) {
                const { typed, words } = typedValues[random(typedValues.length)];
                return { kind: 'put', typed, words, via: pick(['enter', 'click']) };
            }
            const value = random(25) === 0 ? 100000 + random(900000) : random(40) - 5;
            return { kind: 'put', typed: String(value), words: `put ${value}`, via: pick(['enter', 'click']) };
        }],
        [5 * controls, () => ({ kind: 'get' })],
        [1 * controls, () => ({ kind: 'print' })],
        [model.canUndo ? (resets ? 3 : 1) * controls : 0, () => ({ kind: 'undo' })],
        [2, () => ({ kind: pick(['first', 'back']), via: atStart || !stepButtons || random(3) === 0 ? 'key' : 'button' })],
        [3, () => ({ kind: pick(['forward', 'last']), via: atEnd || !stepButtons || random(3) === 0 ? 'key' : 'button' })],
        [2 * controls, () => {
            const from = Math.max(0, model.step - heldRows + 1);
            return { kind: 'row', target: from + random(model.step - from + 1) };
        }],
        [1 * controls, () => {
            const key = pick(['ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);
            /** @type {Record<string, number>} */
            const targets = { ArrowUp: model.step - 1, ArrowDown: model.step + 1, Home: 0, End: model.steps, PageUp: model.step - 10, PageDown: model.step + 10 };
            return { kind: 'trace-key', key, target: targets[key] };
        }],
        [2, () => ({ kind: 'play', via: model.steps === 0 || !stepButtons || random(3) === 0 ? 'key' : 'button' })],
        [model.playing ? 12 : 0, () => ({ kind: 'tick' })],
        [model.projector ? 3 : 1, () => {
            if (model.projector && random(2) === 0) return { kind: 'projector', on: false, via: 'escape' };
            return { kind: 'projector', on: !model.projector, via: pick(['button', 'key']) };
        }],
        // The page offers Zoom for a ring of more than 16 slots only.
        [model.capacity > 16 ? 1 : 0, () => ({ kind: 'zoom' })],
        [(practice.on ? 2 : 1) * practising, () => ({ kind: 'practice' })],
        [pending !== null ? 14 : 0, () => {
            const roll = random(10);
            return { kind: 'answer', how: roll < 6 ? 'right' : roll < 9 ? 'wrong' : 'missing' };
        }],
        [pending !== null ? 1 : 0, () => ({ kind: 'cancel' })],
        [verdict !== null && exercise !== null && exercise.next < exercise.practice.length ? 12 : 0, () => ({ kind: 'next' })],
        [1 * controls, () => ({ kind: 'typing-key', key: pick(['ArrowLeft', 'Home', 'End', 'k', 'p']) })],
    ];
    if (resets) {
        choices.push(
            [1 * controls, () => {
                if (random(5) === 0) {
                    const { typed, capacity } = typedCapacities[random(typedCapacities.length)];
                    return { kind: 'new-queue', typed, capacity, via: pick(['enter', 'click']) };
                }
                const capacity = 1 + random(6);
                return { kind: 'new-queue', typed: String(capacity), capacity, via: pick(['enter', 'click']) };
            }],
            [2 * controls, () => ({ kind: 'exercise', index: random(model.exercises.length) })],
            [1, () => linkAction(random, model)],
            // Practising, the demonstration steps aside.
            [practice.on ? 0 : 0.2 * controls, () => ({ kind: 'demonstration' })],
        );
    }
    const open = choices.filter(([weight]) => weight > 0);
    let roll = (random(1 << 30) / (1 << 30)) * open.reduce((sum, [weight]) => sum + weight, 0);
    const [, make] = open.find(([weight]) => {
        roll -= weight;
        return roll < 0;
    }) ?? open[open.length - 1];
    const action = make();
    // Without new scenarios the one scenario grows: an operation is taken
    // at its last step, where the user goes first.
    const operation = ['put', 'get', 'print', 'answer'].includes(action.kind);
    return !resets && operation && !atEnd ? { kind: 'last', via: 'button' } : action;
}

/**
 * A link typed into the address: a scenario, an exercise of the user's
 * own, one without a capacity, one that loads nothing, or none; never the
 * link the address holds already (which the browser would not open again).
 * @param {(limit: number) => number} random
 * @param {PageModel} model
 * @returns {Action}
 */
function linkAction(random, model) {
    const held = 'link' in model.address ? model.address.link : null;
    const roll = random(10);
    let action;
    if (roll < 4) {
        action = { kind: 'link', fragment: linkOf({ capacity: 1 + random(5), operations: randomOperations(random, random(9)) }) };
    } else if (roll < 6) {
        const operations = randomOperations(random, random(5));
        action = { kind: 'link', fragment: linkOf({ capacity: 1 + random(4), operations, practice: randomOperations(random, 1 + random(3)) }) };
    } else if (roll < 7) {
        action = { kind: 'link', fragment: linkOf({ operations: randomOperations(random, 1 + random(4)) }) };
    } else if (roll < 9) {
        const bad = badLinks[random(badLinks.length)];
        action = { kind: 'link', fragment: bad.fragment, bad };
    } else {
        action = { kind: 'link', fragment: '' };
    }
    return action.fragment === held ? { kind: 'typing-key', key: 'End' } : action;
}

/**
 * A prediction for the question the model says is asked: right (queue-trace's
 * row of the operation, run where the question runs from), wrong (the same
 * with the count off by one) or with everything left out.
 * @param {PageModel} model
 * @param {'right' | 'wrong' | 'missing'} how
 * @returns {Partial<Answers>}
 */
export function predictionFor(model, how) {
    if (how === 'missing') return {};
    const { capacity, operations } = model.askedScenario;
    const { rows } = traceRows(commandWords(capacity, operations));
    const answers = answersOf(rows[operations.length][0]);
    return how === 'right' ? answers : { ...answers, count: answers.count + 1 };
}
