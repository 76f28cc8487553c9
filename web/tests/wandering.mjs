// The page used as people use it: seeded random sequences of actions
// (operations, Undo, stepping, Play, the views, practice and exercises,
// links), shared by the Node tests of the page's logic (logic/) and by the
// browser's (wander.test.mjs), so that a seed wanders alike in both. Here:
// the generator; a model of what the page is to show after each action,
// made of the page's rules (which step is in view, which operations the
// scenario holds, what practice asks) and never of the queue's facts; and
// the native queue-trace's text read as rows, which is where the facts come
// from. No package and no page module is needed: both kinds of test load it.
import assert from 'node:assert/strict';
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
 * A prediction as the model holds it: whether it was right, its questions,
 * and how many of them were answered (all, but in a class vote revealed
 * with nothing said).
 * @typedef {{ right: boolean, marks: number, said: number }} AnswerModel
 */

/**
 * The score of the predictions held: a right one right in all its answers,
 * a wrong one wrong in one of them, one with nothing said none at all.
 * @param {AnswerModel[]} answers
 */
export const scoreOfAnswers = (answers) => ({
    right: answers.filter((answer) => answer.right).length,
    made: answers.filter((answer) => answer.said > 0).length,
    answersRight: answers.reduce((sum, { right, said }) => sum + (right ? said : Math.max(0, said - 1)), 0),
    answers: answers.reduce((sum, { said }) => sum + said, 0),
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
 * exercise and its question, the predictions made outside one (by their
 * steps), practice, a class vote, the step in view and the projector view.
 * @param {string} fragment
 */
export function standingOfLink(fragment) {
    const { predicted, question, said, mode, vote, step, view } = partsOf(fragment);
    return {
        predicted: predicted ? predicted.split(',').length : 0,
        question: question ?? '',
        said: said ? said.split(',').map((item) => Number(item.split('.')[0])) : [],
        practice: mode === 'practice',
        vote: vote === 'on',
        step: step === undefined ? null : Number(step),
        projector: view === 'projector',
    };
}

/**
 * A link's keys that make its exercise, without where it stands, the view
 * or the language.
 * @param {string} fragment
 */
const exerciseKeysOf = (fragment) => fragment.split('&').filter((part) => /^(capacity|ops|practice|title|prompt)=/.test(part)).join('&');

/**
 * The address the page wrote, as the model holds it (PageModel's
 * `address`): the exercise's link, or the scenario; and where the page
 * stands.
 * @param {string} fragment
 */
export function modelledAddress(fragment) {
    const standing = standingOfLink(fragment);
    if (partsOf(fragment).practice !== undefined) return { exercise: exerciseKeysOf(fragment), ...standing };
    const { capacity, operations } = scenarioOfLink(fragment, Number.NaN);
    return { capacity, operations, ...standing };
}

/**
 * Links that load nothing, whatever is wrong with them, their capacity good
 * or not: the page stays as it was.
 */
export const badLinks = [
    { fragment: 'ops=put+1,pat&capacity=3' },
    { fragment: 'ops=put+99999999999&capacity=4' },
    { fragment: 'capacity=3&ops=put+1&practice=put+x' },
    { fragment: 'ops=get&capacity=0' },
    { fragment: 'capacity=3&colour=red' },
    { fragment: 'capacity=3&capacity=4' },
    { fragment: 'ops=put+1&capacity=3&step=2' },
    { fragment: 'ops=get&capacity=3&practice=get&question=next' },
    { fragment: 'ops=get&capacity=3&mode=quiz' },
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
 * @typedef {{ title: string, fragment: string, practice: string[], next: number, answers: AnswerModel[], at: number }} ExerciseModel
 * @typedef {{ kind: string, [detail: string]: any }} Action
 *
 * What an entry of the browser's history holds, as the model wrote it:
 * the address, and what a page opened on it shows.
 * @typedef {{ address: object, capacity: number, operations: string[], step: number, on: boolean, vote: boolean,
 *   projector: boolean, exercise: ExerciseModel | null, question: string, said: SaidModel[] }} Entry
 *
 * A prediction made outside an exercise, by the step of its operation.
 * @typedef {AnswerModel & { step: number }} SaidModel
 */

/** @template T @param {T} value @returns {T} */
const copied = (value) => JSON.parse(JSON.stringify(value));

/**
 * The page as its rules say it behaves, action by action. The session is
 * the engine's as the page's user sees it: a capacity, the operations (the
 * command's), and what the last change set aside for one Undo. `address`
 * is what the page's address says, worked out from the model; `wrote` is
 * how the last action wrote it; `entries` the browser's history of
 * addresses, `entry` the one in view.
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
            /** @type {SaidModel[]} */ said: [],
            /** @type {{ right: boolean, operation: string, said: boolean } | null} */ verdict: null,
            vote: false,
        };
        /** @type {{ dropped: number, restored: number, step: number } | null} */
        this.note = null;
        /** @type {object} */
        this.address = {};
        /** @type {('push' | 'replace' | 'back')[]} */
        this.wrote = [];
        /** @type {object} */
        this.written = {};
        /** @type {Entry[]} */
        this.entries = [];
        this.entry = 0;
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

    /** The score shown: the exercise's predictions, else those made outside one. */
    get score() {
        const { exercise, said } = this.practice;
        return scoreOfAnswers(exercise ? exercise.answers : said);
    }

    /** An exercise's question as its address says it: asked after a verdict, set aside, or neither. */
    get question() {
        const { exercise, pending, verdict } = this.practice;
        if (exercise === null) return '';
        if (pending === null && verdict === null && exercise.next < exercise.practice.length) return 'aside';
        return pending !== null && exercise.answers.length > 0 ? 'next' : '';
    }

    /** What the address is to say: the scenario or the exercise, and where the page stands. */
    get expectedAddress() {
        const { exercise, said, on, vote } = this.practice;
        const standing = {
            predicted: exercise ? exercise.answers.length : 0,
            question: this.question,
            said: exercise ? [] : said.map((item) => item.step),
            practice: on && exercise === null,
            vote,
            step: this.step === this.steps ? null : this.step,
            projector: this.projector,
        };
        if (exercise) return { exercise: exerciseKeysOf(exercise.fragment), ...standing };
        return { capacity: this.capacity, operations: this.operations, ...standing };
    }

    /** What the current entry of the browser's history holds. @returns {Entry} */
    get snapshot() {
        const { exercise, said, on, vote } = this.practice;
        return copied({ address: this.address, capacity: this.capacity, operations: this.operations, step: this.step,
            on, vote, projector: this.projector, exercise, question: this.question, said });
    }

    /** The predictions made outside an exercise whose steps are kept: `kept` and before. @param {number} kept */
    keepSaid(kept) {
        this.practice.said = this.practice.said.filter((item) => item.step <= kept);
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
        this.keepSaid(this.steps - 1);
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
            this.keepSaid(this.steps - restored);
            return true;
        }
        this.operations = this.operations.slice(0, -1);
        this.note = null;
        this.step = this.steps;
        this.keepSaid(this.steps);
        return false;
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
    }

    /** @param {number} target */
    move(target) {
        this.playing = false;
        this.step = Math.max(0, Math.min(this.steps, target));
    }

    /**
     * A link opened, typed or followed: a new session, an exercise's link
     * starting the exercise, with the vote and the view on if it names them
     * (else as they were), practice on if it names it or an exercise; an entry of the browser's history
     * brings back what its address kept (the exercise's answers, its
     * question, the predictions made outside one, the step in view).
     * @param {Partial<Entry> & { capacity: number, operations: string[] }} scenario
     * @param {{ fragment: string, practice: string[] } | null} exercise  the exercise a link starts
     */
    opened(scenario, exercise) {
        this.playing = false;
        this.demonstration = false;
        this.aside = null;
        this.note = null;
        this.capacity = scenario.capacity;
        this.operations = [...scenario.operations];
        this.leaveExercise();
        const { practice } = this;
        practice.on = Boolean(scenario.on);
        practice.vote = practice.vote || Boolean(scenario.vote);
        practice.said = copied(scenario.said ?? []);
        this.projector = this.projector || Boolean(scenario.projector);
        if (scenario.exercise) {
            // The answers made so far run again, each its operation.
            // The exercise's own scenario, then each answer made so far runs again, its operation.
            const kept = copied(scenario.exercise);
            const own = scenarioOfLink(kept.fragment, this.capacity);
            this.capacity = own.capacity;
            this.operations = [...own.operations, ...kept.practice.slice(0, kept.answers.length)];
            kept.at = this.operations.length;
            practice.on = true;
            practice.exercise = kept;
            const last = kept.answers[kept.answers.length - 1];
            if (last) practice.verdict = { right: last.right, operation: kept.practice[kept.answers.length - 1], said: last.said > 0 };
            else practice.pending = kept.practice[0];
            if (scenario.question !== '' && kept.next < kept.practice.length) {
                practice.verdict = null;
                practice.pending = scenario.question === 'next' ? kept.practice[kept.next] : null;
            }
        } else if (exercise && exercise.practice.length > 0) {
            // The title is the link's own (the engine reads it), none for a link without one.
            const title = new URLSearchParams(exercise.fragment).get('title') ?? '';
            const started = { title, fragment: exercise.fragment, practice: exercise.practice, next: 0, answers: [], at: this.steps };
            Object.assign(practice, { on: true, exercise: started, pending: exercise.practice[0] });
        }
        this.step = scenario.step ?? this.steps;
    }

    /** A new entry of the browser's history after the one in view, which the entries after it give way to. */
    pushEntry() {
        this.entries = [...this.entries.slice(0, this.entry + 1), this.snapshot];
        this.entry = this.entries.length - 1;
    }

    /** A link the user typed or chose: a new entry of the browser's history, holding it. @returns {'typed'} */
    typed() {
        this.pushEntry();
        return 'typed';
    }

    /**
     * A link's scenario opened, an exercise's starting the exercise, where
     * the link says the learner stands.
     * @param {string} fragment
     */
    openLink(fragment) {
        const scenario = scenarioOfLink(fragment, this.capacity);
        const { practice: on, vote, projector, step } = standingOfLink(fragment);
        this.opened({ ...scenario, on, vote, projector, step: step ?? undefined }, { fragment, practice: scenario.practice });
    }

    /**
     * The page opened on `fragment` (or on none, a fresh queue of the
     * demonstration's capacity), the first entry of the browser's history.
     * @param {string} fragment
     */
    start(fragment) {
        if (fragment === '') this.opened({ capacity: this.script.capacity, operations: [] }, null);
        else this.openLink(fragment);
        this.address = this.expectedAddress;
        this.wrote = ['replace'];
        this.entries = [this.snapshot];
        this.entry = 0;
    }

    /**
     * Back or Forward to the entry `to`, or a reload of the one in view: a
     * page opened on its address, unless it is the address in view.
     * @param {number} to
     * @param {boolean} reload  whether the page is opened afresh (its views and practice off before)
     */
    went(to, reload) {
        const entry = this.entries[to];
        this.entry = to;
        this.written = entry.address;
        if (!reload && JSON.stringify(entry.address) === JSON.stringify(this.address)) return;
        if (reload) {
            this.projector = false;
            this.zoom = false;
            this.practice.vote = false;
        }
        this.opened(entry, null);
    }

    /**
     * The model after `action` (see chooseAction for the kinds), and the
     * address it writes: into a new entry for New queue and the
     * demonstration, into the entry in view when it says something new.
     * @param {Action} action
     */
    apply(action) {
        /** What the browser's address holds as the action ends: a link typed, an entry gone back to, or the page's. */
        this.written = this.address;
        const how = this.act(action);
        this.wrote = [];
        if (how === 'back') {
            // Undo of a New queue: back to the entry before, which the page
            // follows as it follows Back when that entry says something else.
            this.wrote.push('back');
            const expected = this.expectedAddress;
            this.entry -= 1;
            this.written = this.entries[this.entry].address;
            if (JSON.stringify(expected) !== JSON.stringify(this.written)) this.opened(this.entries[this.entry], null);
        }
        this.address = this.expectedAddress;
        const changed = JSON.stringify(this.address) !== JSON.stringify(this.written);
        if (how === 'push') this.wrote.push('push');
        else if (how === 'typed' || changed) this.wrote.push('replace');
        if (how === 'push') this.pushEntry();
        else this.entries[this.entry] = this.snapshot;
    }

    /**
     * The model after `action` (its kind's `model` in actionKinds); 'push'
     * when the page writes its address into a new entry of the browser's
     * history, 'typed' when the user opened a link (which the page writes
     * whole), 'back' when it goes back to the entry before, else null.
     * @param {Action} action
     * @returns {'push' | 'typed' | 'back' | null}
     */
    act(action) {
        const kind = actionKinds[action.kind];
        if (kind === undefined) throw new Error(`no such action: ${action.kind}`);
        const how = kind.model(this, action);
        return how === 'push' || how === 'typed' || how === 'back' ? how : null;
    }

    /** Undo: of an exercise's answer, whose question is asked again; of New queue, back to the entry before it. */
    undo() {
        if (!this.canUndo) return null;
        const { practice } = this;
        const { exercise } = practice;
        const fresh = this.steps === 0;
        const reset = this.undoInEngine();
        if (fresh && reset) {
            this.operated(reset);
            return 'back';
        }
        if (exercise !== null) {
            exercise.next -= 1;
            exercise.answers = exercise.answers.slice(0, -1);
            exercise.at = this.steps;
            Object.assign(practice, { pending: exercise.practice[exercise.next], problem: false, verdict: null });
            this.playing = false;
        } else {
            this.operated(reset);
        }
        return null;
    }

    /** New queue of `capacity` (null: one the engine refuses, which only stops Play). @param {number | null} capacity */
    newQueue(capacity) {
        if (capacity === null) {
            this.playing = false;
            return null;
        }
        this.aside = { capacity: this.capacity, operations: this.operations, kept: 0, undoAt: 0 };
        this.capacity = capacity;
        this.operations = [];
        this.step = 0;
        this.note = null;
        this.practice.said = [];
        this.operated(true);
        return 'push';
    }

    /** Play pauses, or plays from the step in view (from the first when at the last). */
    play() {
        if (this.playing) {
            this.playing = false;
        } else {
            if (this.step >= this.steps) this.step = 0;
            this.playing = this.steps > 0;
        }
    }

    /** Practice switched on, or off with its question, exercise and verdict. */
    togglePractice() {
        const { practice } = this;
        if (practice.on) Object.assign(practice, { on: false, pending: null, problem: false, exercise: null, verdict: null });
        else practice.on = true;
    }

    /**
     * The question answered, right, wrong or with nothing said (revealed in
     * a class vote, else refused).
     * @param {'right' | 'wrong' | 'missing'} how
     */
    answer(how) {
        const { practice } = this;
        if (how === 'missing' && !(practice.vote && practice.exercise)) {
            practice.problem = true;
            return;
        }
        const { exercise } = practice;
        const operation = /** @type {string} */ (practice.pending);
        this.operate(operation, this.askedFrom);
        this.playing = false;
        this.demonstration = false;
        const right = how === 'right';
        // As many answers as the row's questions; a wrong prediction is wrong in one; a vote revealed with nothing said says none.
        const marks = Object.keys(answersOf(traceRows(commandWords(this.capacity, this.operations)).rows[this.steps][0])).length;
        const answer = { right, marks, said: how === 'missing' ? 0 : marks };
        Object.assign(practice, { pending: null, problem: false, verdict: { right, operation, said: how !== 'missing' } });
        if (exercise) {
            exercise.next += 1;
            exercise.answers = [...exercise.answers, answer];
            exercise.at = this.steps;
        } else {
            practice.said = [...practice.said, { ...answer, step: this.steps }];
        }
    }

    /** The demonstration from its start, playing; any exercise left. */
    openDemonstration() {
        this.leaveExercise();
        this.aside = null;
        this.note = null;
        this.capacity = this.script.capacity;
        this.operations = this.script.operations;
        this.practice.said = [];
        this.step = 0;
        this.demonstration = true;
        this.playing = this.steps > 0;
        return 'push';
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
    const { pending, verdict } = practice;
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
    /** @type {Situation} */
    const at = { model, random, pick, heldRows, resets, controls, practising, stepButtons, atStart, atEnd };
    /** @type {[number, () => Action][]} */
    const choices = Object.entries(actionKinds).filter(([, kind]) => resets || !kind.resets)
        .map(([name, kind]) => [kind.weight(at), () => (kind.make ? kind.make(at) : { kind: name })]);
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
 * own, one without a capacity, one that loads nothing, or none (never in
 * the order the page writes its address in, so never the address it holds).
 * @param {(limit: number) => number} random
 * @returns {Action}
 */
function linkAction(random) {
    const roll = random(10);
    let action;
    if (roll < 4) {
        action = { kind: 'link', fragment: linkOf({ capacity: 1 + random(5), operations: randomOperations(random, random(9)) }) };
    } else if (roll < 6) {
        const operations = randomOperations(random, random(5));
        action = { kind: 'link', fragment: linkOf({ capacity: 1 + random(4), operations, practice: randomOperations(random, 1 + random(3)) }) };
    } else if (roll < 7) {
        action = random(2) === 0 ? { kind: 'link', fragment: linkOf({ operations: randomOperations(random, 1 + random(4)) }) }
            : { kind: 'link', fragment: wholeLink(random) };
    } else if (roll < 9) {
        const bad = badLinks[random(badLinks.length)];
        action = { kind: 'link', fragment: bad.fragment, bad };
    } else {
        action = { kind: 'link', fragment: '' };
    }
    return action;
}

/**
 * A link as whole as the page writes its address (a language, and where
 * the learner stands: practice, a class vote, the step in view, the
 * projector view), in the user's own order.
 * @param {(limit: number) => number} random
 */
function wholeLink(random) {
    const operations = randomOperations(random, random(6));
    const parts = [linkOf({ capacity: 1 + random(5), operations })];
    if (random(2) === 0) parts.push('mode=practice');
    if (random(3) === 0) parts.push('vote=on');
    if (operations.length > 0 && random(2) === 0) parts.push(`step=${random(operations.length)}`);
    if (random(3) === 0) parts.push('view=projector');
    parts.push('lang=en');
    return parts.join('&');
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

// ---- Every action, in one place.

/**
 * Where the generator stands when it chooses: the model, its random source,
 * and what the page offers there.
 * @typedef {{ model: PageModel, random: (limit: number) => number, pick: (list: string[]) => string, heldRows: number, resets: boolean,
 *   controls: number, practising: number, stepButtons: boolean, atStart: boolean, atEnd: boolean }} Situation
 *
 * How the Node tests take an action: the Node page, its controller, the prediction an answer gives,
 * and a presenter's key pressed outside the fields with the prediction form empty.
 * @typedef {{ page: any, controller: any, exercises: { fragment: string }[], prediction: Record<string, number | string>,
 *   readerOf: (prediction: Record<string, number | string>) => any, press: (key: string) => unknown }} NodeHands
 *
 * How the browser's test takes one: the page, its controls (support.mjs's controls()), and the same.
 * @typedef {{ page: any, ui: Record<string, any>, exercises: { title: string }[], prediction: Record<string, number | string> }} BrowserHands
 *
 * One kind of action: how often a user takes it where the generator stands
 * (0: not offered there), what it is (`make`), what the page's rules say it
 * does (`model`: see PageModel.apply), and how a test takes it in Node and
 * in the browser. `resets` marks those that begin a new scenario or leave
 * the one in view, which the long wandering leaves out.
 * @typedef {{ weight: (at: Situation) => number, make?: (at: Situation) => Action, resets?: boolean,
 *   model: (model: PageModel, action: Action) => unknown,
 *   node: (hands: NodeHands, action: Action) => unknown, browser: (hands: BrowserHands, action: Action) => Promise<unknown> }} ActionKind
 */

/**
 * `key` pressed on the page: focus leaves the fields and the controls
 * first, so that the key goes to the page.
 * @param {any} page @param {string} key
 */
async function pressOnPage(page, key) {
    await page.evaluate(() => {
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    });
    await page.keyboard.press(key);
}

/**
 * Runs `step`, then waits until the page has handled the hashchange it
 * makes, when it makes one.
 * @param {any} page
 * @param {() => Promise<unknown>} step
 */
async function followingHash(page, step) {
    const before = await page.evaluate(() => {
        /** @type {any} */ (window).hashFollowed = new Promise((resolve) => window.addEventListener('hashchange', () => resolve(null), { once: true }));
        return location.hash;
    });
    await step();
    if (await page.evaluate(() => location.hash) !== before) await page.evaluate(() => /** @type {any} */ (window).hashFollowed);
}

/**
 * Fills the prediction form with `prediction` (nothing for one left out)
 * and checks it.
 * @param {any} page
 * @param {Record<string, number | string>} prediction
 */
export async function predict(page, prediction) {
    for (const [name, value] of Object.entries(prediction)) {
        if (name === 'outcome') await page.locator(`#prediction input[name="outcome"][value="${value}"]`).check();
        else await page.locator(`#predict-${name}`).fill(String(value));
    }
    await page.locator('#check').click();
}

/**
 * The browser's Back (-1) or Forward (1), until the page has followed it
 * (its hashchange, when the entry's address is another).
 * @param {any} page
 * @param {number} by
 */
async function traversed(page, by) {
    await page.evaluate((/** @type {number} */ delta) => new Promise((resolve) => {
        const before = location.hash;
        window.addEventListener('popstate', () => {
            if (location.hash === before) resolve(null);
            else window.addEventListener('hashchange', () => resolve(null), { once: true });
        }, { once: true });
        history.go(delta);
    }), by);
}

/** Opens the exercise titled `title` from the page's list. @param {any} page @param {string} title */
export async function chooseExercise(page, title) {
    const list = page.locator('details.exercises');
    if (!(await list.evaluate((/** @type {HTMLDetailsElement} */ details) => details.open))) await list.locator('summary').click();
    await followingHash(page, () => page.locator('#exercise-list').getByRole('link', { name: title, exact: true }).click());
}

/** A button's click, or its key pressed on the page (focus in no field), as `action.via` says. */
const clickOrKey = (/** @type {string} */ button, /** @type {string} */ key) => async (/** @type {BrowserHands} */ { page, ui }, /** @type {Action} */ action) => {
    if (action.via === 'button') return ui[button].click();
    return pressOnPage(page, key);
};

/** A field filled, then Enter in it or its button clicked, as `action.via` says. */
const filled = (/** @type {string} */ field, /** @type {string} */ button) => async (/** @type {BrowserHands} */ { ui }, /** @type {Action} */ action) => {
    await ui[field].fill(action.typed);
    return action.via === 'enter' ? ui[field].press('Enter') : ui[button].click();
};

/** A click on the element `selector` names. */
const clicked = (/** @type {string} */ selector) => (/** @type {BrowserHands} */ { page }) => page.locator(selector).click();

/** A step to `target` by the model's rules, the same wherever the step control is. */
const stepping = (/** @type {(model: PageModel) => number} */ target) => ({
    model: (/** @type {PageModel} */ model) => model.move(target(model)),
});

/** @type {Record<string, ActionKind>} */
export const actionKinds = {
    put: {
        weight: ({ controls }) => 7 * controls,
        make: ({ random, pick }) => {
            if (random(12) === 0) {
                const { typed, words } = typedValues[random(typedValues.length)];
                return { kind: 'put', typed, words, via: pick(['enter', 'click']) };
            }
            const value = random(25) === 0 ? 100000 + random(900000) : random(40) - 5;
            return { kind: 'put', typed: String(value), words: `put ${value}`, via: pick(['enter', 'click']) };
        },
        model: (model, { words }) => model.request(words),
        node: ({ controller }, { typed }) => controller.put(typed),
        browser: filled('value', 'put'),
    },
    get: {
        weight: ({ controls }) => 5 * controls,
        model: (model) => model.request('get'),
        node: ({ controller }) => controller.get(),
        browser: ({ ui }) => ui.get.click(),
    },
    print: {
        weight: ({ controls }) => controls,
        model: (model) => model.request('print'),
        node: ({ controller }) => controller.print(),
        browser: ({ ui }) => ui.print.click(),
    },
    undo: {
        weight: ({ model, controls, resets }) => (model.canUndo ? (resets ? 3 : 1) * controls : 0),
        model: (model) => model.undo(),
        node: ({ controller }) => controller.undo(),
        browser: ({ ui }) => ui.undo.click(),
    },
    first: {
        weight: () => 1,
        make: ({ atStart, stepButtons, random }) => ({ kind: 'first', via: atStart || !stepButtons || random(3) === 0 ? 'key' : 'button' }),
        ...stepping(() => 0),
        node: ({ controller }) => controller.first(),
        browser: clickOrKey('first', 'Home'),
    },
    // While practising in the projector view the arrows are a presenter's keys (below).
    back: {
        weight: ({ model }) => (model.projector && model.practice.on ? 0 : 1),
        make: ({ atStart, stepButtons, random }) => ({ kind: 'back', via: atStart || !stepButtons || random(3) === 0 ? 'key' : 'button' }),
        ...stepping((model) => model.step - 1),
        node: ({ controller }) => controller.back(),
        browser: clickOrKey('back', 'ArrowLeft'),
    },
    forward: {
        weight: ({ model }) => (model.projector && model.practice.on ? 0 : 1.5),
        make: ({ atEnd, stepButtons, random }) => ({ kind: 'forward', via: atEnd || !stepButtons || random(3) === 0 ? 'key' : 'button' }),
        ...stepping((model) => model.step + 1),
        node: ({ controller }) => controller.forward(),
        browser: clickOrKey('forward', 'ArrowRight'),
    },
    last: {
        weight: () => 1.5,
        make: ({ atEnd, stepButtons, random }) => ({ kind: 'last', via: atEnd || !stepButtons || random(3) === 0 ? 'key' : 'button' }),
        ...stepping((model) => model.steps),
        node: ({ controller }) => controller.last(),
        browser: clickOrKey('last', 'End'),
    },
    row: {
        weight: ({ controls }) => 2 * controls,
        make: ({ model, heldRows, random }) => {
            const from = Math.max(0, model.step - heldRows + 1);
            return { kind: 'row', target: from + random(model.step - from + 1) };
        },
        model: (model, { target }) => model.move(target),
        node: ({ controller }, { target }) => controller.stepTo(target),
        browser: ({ page }, { target }) => page.locator(`#trace-row-${target}`).click(),
    },
    'trace-key': {
        weight: ({ controls }) => controls,
        make: ({ model, pick }) => {
            const key = pick(['ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);
            /** @type {Record<string, number>} */
            const targets = { ArrowUp: model.step - 1, ArrowDown: model.step + 1, Home: 0, End: model.steps, PageUp: model.step - 10, PageDown: model.step + 10 };
            return { kind: 'trace-key', key, target: targets[key] };
        },
        model: (model, { target }) => model.move(target),
        node: ({ controller }, { target }) => controller.stepTo(target),
        browser: async ({ page, ui }, { key }) => {
            await ui.trace.focus();
            await page.keyboard.press(key);
        },
    },
    play: {
        weight: () => 2,
        make: ({ model, stepButtons, random }) => ({ kind: 'play', via: model.steps === 0 || !stepButtons || random(3) === 0 ? 'key' : 'button' }),
        model: (model) => model.play(),
        node: ({ controller }) => controller.play(),
        browser: clickOrKey('play', 'k'),
    },
    tick: {
        weight: ({ model }) => (model.playing ? 12 : 0),
        model: (model) => {
            model.step = Math.min(model.steps, model.step + 1);
            if (model.step >= model.steps) model.playing = false;
        },
        node: ({ page }) => assert(page.runTimer(), 'Play has a timer set'),
        browser: async ({ page, ui }) => page.clock.runFor(Number(await ui.pace.inputValue())),
    },
    projector: {
        weight: ({ model }) => (model.projector ? 3 : 1),
        make: ({ model, random, pick }) => {
            if (model.projector && random(2) === 0) return { kind: 'projector', on: false, via: 'escape' };
            return { kind: 'projector', on: !model.projector, via: pick(['button', 'key']) };
        },
        model: (model, { on }) => {
            model.projector = on;
        },
        node: ({ controller }, { on }) => controller.setProjector(on),
        browser: async ({ page }, { via }) => {
            if (via === 'button') return page.locator('#projector').click();
            return pressOnPage(page, via === 'escape' ? 'Escape' : 'p');
        },
    },
    // A presenter's keys in the projector view: the next thing (Page Down
    // or Right: Check, which with the form empty reveals in a class vote
    // and else asks for what is missing; Next; the next step) and back
    // (Page Up or Left: the verdict before the question asked, or the step
    // before).
    'presenter-next': {
        weight: ({ model }) => (model.projector ? 3 : 0),
        make: ({ pick }) => ({ kind: 'presenter-next', key: pick(['PageDown', 'ArrowRight']) }),
        model: (model) => {
            const { exercise, pending, verdict } = model.practice;
            if (pending !== null) model.answer('missing');
            else if ((verdict !== null || model.question === 'aside') && exercise && exercise.next < exercise.practice.length) model.ask(exercise.practice[exercise.next]);
            else model.move(model.step + 1);
        },
        node: ({ press }, { key }) => press(key),
        browser: ({ page }, { key }) => pressOnPage(page, key),
    },
    'presenter-back': {
        weight: ({ model }) => (model.projector ? 1 : 0),
        make: ({ pick }) => ({ kind: 'presenter-back', key: pick(['PageUp', 'ArrowLeft']) }),
        model: (model) => {
            const { exercise, pending } = model.practice;
            if (exercise === null || pending === null || exercise.answers.length === 0) {
                model.move(model.step - 1);
                return;
            }
            const { right, said } = exercise.answers[exercise.answers.length - 1];
            Object.assign(model.practice, { pending: null, problem: false, verdict: { right, operation: exercise.practice[exercise.next - 1], said: said > 0 } });
        },
        node: ({ press }, { key }) => press(key),
        browser: ({ page }, { key }) => pressOnPage(page, key),
    },
    // The page offers Zoom for a ring of more than 16 slots only, outside the projector view.
    zoom: {
        weight: ({ model, controls }) => (model.capacity > 16 ? controls : 0),
        model: (model) => {
            model.zoom = !model.zoom;
        },
        node: ({ controller }) => controller.setZoom(!controller.state.zoom),
        browser: clicked('#zoom'),
    },
    practice: {
        weight: ({ model, practising }) => (model.practice.on ? 2 : 1) * practising,
        model: (model) => model.togglePractice(),
        node: ({ controller }) => controller.setPractice(!controller.state.practice.on),
        browser: clicked('#practise'),
    },
    answer: {
        weight: ({ model }) => (model.practice.pending !== null ? 14 : 0),
        make: ({ random }) => {
            const roll = random(10);
            return { kind: 'answer', how: roll < 6 ? 'right' : roll < 9 ? 'wrong' : 'missing' };
        },
        model: (model, { how }) => model.answer(how),
        node: ({ controller, prediction, readerOf }) => controller.check(readerOf(prediction)),
        browser: ({ page, prediction }) => predict(page, prediction),
    },
    cancel: {
        weight: ({ model }) => (model.practice.pending !== null ? 1 : 0),
        model: (model) => {
            Object.assign(model.practice, { pending: null, problem: false });
        },
        node: ({ controller }) => controller.cancelPrediction(),
        browser: clicked('#prediction-cancel'),
    },
    vote: {
        weight: ({ model, controls }) => (model.practice.exercise !== null ? 2 * controls : 0),
        model: (model) => {
            model.practice.vote = !model.practice.vote;
        },
        node: ({ controller }) => controller.setVote(!controller.state.practice.vote),
        browser: clicked('#class-vote'),
    },
    reload: {
        weight: () => 1,
        model: (model) => model.went(model.entry, true),
        node: () => {}, // the wandering opens a new page on the address
        browser: async ({ page }) => {
            await page.reload();
            await page.locator('body[data-ready="true"]').waitFor();
        },
    },
    next: {
        weight: ({ model: { practice: { verdict, exercise } } }) => (verdict !== null && exercise !== null && exercise.next < exercise.practice.length ? 12 : 0),
        model: (model) => {
            const { exercise } = model.practice;
            if (exercise && exercise.next < exercise.practice.length) model.ask(exercise.practice[exercise.next]);
        },
        node: ({ controller }) => controller.nextQuestion(),
        browser: clicked('#next-prediction'),
    },
    // A key in a field stays there: the page does nothing with it.
    'typing-key': {
        weight: ({ controls }) => controls,
        make: ({ pick }) => ({ kind: 'typing-key', key: pick(['ArrowLeft', 'Home', 'End', 'k', 'p']) }),
        model: () => {},
        node: () => {}, // the browser's test presses it
        browser: async ({ page, ui }, { key }) => {
            await ui.value.focus();
            await page.keyboard.press(key);
        },
    },
    // New queue steps aside while an exercise runs.
    'new-queue': {
        resets: true,
        weight: ({ model, controls }) => (model.practice.exercise === null ? controls : 0),
        make: ({ random, pick }) => {
            if (random(5) === 0) {
                const { typed, capacity } = typedCapacities[random(typedCapacities.length)];
                return { kind: 'new-queue', typed, capacity, via: pick(['enter', 'click']) };
            }
            const capacity = 1 + random(6);
            return { kind: 'new-queue', typed: String(capacity), capacity, via: pick(['enter', 'click']) };
        },
        model: (model, { capacity }) => model.newQueue(capacity),
        node: ({ controller }, { typed }) => controller.newQueue(typed),
        browser: filled('capacity', 'newQueue'),
    },
    exercise: {
        resets: true,
        weight: ({ controls }) => 2 * controls,
        make: ({ model, random }) => ({ kind: 'exercise', index: random(model.exercises.length) }),
        model: (model, { index }) => {
            model.openLink(model.exercises[index].fragment);
            return model.typed();
        },
        node: ({ page, exercises }, { index }) => page.follow(exercises[index].fragment),
        browser: ({ page, exercises }, { index }) => chooseExercise(page, exercises[index].title),
    },
    link: {
        resets: true,
        weight: () => 1,
        make: ({ random }) => linkAction(random),
        model: (model, { fragment, bad }) => {
            // An address emptied is a fresh queue of the page's first
            // capacity; a link refused changes nothing, and the entry typed
            // says the learner's address again.
            if (fragment === '') model.opened({ capacity: model.script.capacity, operations: [] }, null);
            else if (!bad) model.openLink(fragment);
            return model.typed();
        },
        node: ({ page }, { fragment }) => page.follow(fragment),
        browser: ({ page }, { fragment }) => followingHash(page, () => page.evaluate((/** @type {string} */ typed) => {
            location.hash = typed;
        }, fragment)),
    },
    // Practising, the demonstration steps aside.
    demonstration: {
        resets: true,
        weight: ({ model, controls }) => (model.practice.on ? 0 : 0.2 * controls),
        model: (model) => model.openDemonstration(),
        node: ({ controller }) => controller.openDemonstration(),
        browser: ({ ui }) => ui.demonstration.click(),
    },
    'history-back': {
        resets: true,
        weight: ({ model }) => (model.entry > 0 ? 2 : 0),
        model: (model) => model.went(model.entry - 1, false),
        node: ({ page }) => page.go(-1),
        browser: ({ page }) => traversed(page, -1),
    },
    'history-forward': {
        resets: true,
        weight: ({ model }) => (model.entry < model.entries.length - 1 ? 2 : 0),
        model: (model) => model.went(model.entry + 1, false),
        node: ({ page }) => page.go(1),
        browser: ({ page }) => traversed(page, 1),
    },
};
