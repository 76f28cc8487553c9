// The page's state, in one plain object, and the actions that change it.
// Each action is a function of the state and of what the engine answered
// (the controller, controller.js, asks the engine and hands the answers over);
// it returns the next state and changes nothing else. The engine is the
// one source of the queue's facts: nothing here works a queue result out.

import { noLines } from './lines.js';

/** @typedef {import('./engine.js').Answer} Answer */
/** @typedef {import('./engine.js').Row} Row */
/** @typedef {import('./engine.js').Lines} Lines */
/** @typedef {import('./lines.js').HeldLines} HeldLines */
/** @typedef {import('./practice.js').Verdict} Verdict */

/**
 * What the engine answered for a step to be shown: the lines to hold for it
 * (as the lines window planned them, lines.js), the row of the step and the
 * row before it (the same row at step 0), and, after a new session began,
 * its operations.
 * @typedef {{ lines: HeldLines, row: Row, before: Row, operations?: string[] }} Seen
 *
 * An exercise while it runs: its title and prompt (the engine's, from its
 * link), its own part of the link (exercisePart), the operations to predict, the next one's index, the
 * verdict of each one answered, and the step its next question runs from.
 * @typedef {{ title: string, prompt: string, fragment: string, practice: string[], next: number, answers: Verdict[],
 *   at: number }} Exercise
 *
 * Practice: on or off, the question asked (an operation's words), what the
 * learner left out, the exercise, the predictions made outside an
 * exercise (each with the step of the operation it predicted), the last
 * verdict, and whether an exercise is a class vote (its answer shown only
 * on Reveal). The score is worked out from the verdicts held (scoreOf),
 * never added up, so that whatever the learner does it counts each once.
 * @typedef {{ on: boolean, pending: string | null, problem: Problem | null, exercise: Exercise | null,
 *   said: SaidAt[], verdict: Verdict | null, vote: boolean }} Practice
 *
 * A prediction made outside an exercise: its verdict, and the step of the
 * operation it predicted.
 * @typedef {{ step: number, verdict: Verdict }} SaidAt
 *
 * What the learner left out of a prediction, or typed that is not a whole
 * number ('' for a question left out), or a number of more digits than
 * `digits`, the most a prediction may have.
 * @typedef {{ name: string, typed: string, digits?: number }} Problem
 *
 * The score: the predictions made and those wholly right, and the answers
 * said in them and those right, so that a prediction half right counts too.
 * @typedef {{ right: number, made: number, answersRight: number, answers: number }} Score
 *
 * Copy as exercise's form: open or not, and what the engine refused of the
 * link it would make.
 * @typedef {{ open: boolean, refusal: import('./engine.js').Refusal | null }} CopyForm
 *
 * What the status line, which a screen reader hears, has to say: the step
 * in view, that Play reached the last step (of the demonstration), that
 * the screen is blanked, or nothing new.
 * @typedef {{ kind: 'step' | 'played' | 'demonstration-ended' | 'blanked' } | null} Status
 *
 * How the address follows the scenario: written into the current entry of
 * the browser's history ('replace'), into a new one ('push'), the entry
 * before made current again ('back': Undo of the New queue that made the
 * current one).
 * @typedef {'replace' | 'push' | 'back'} AddressMode
 *
 * @typedef {object} PageState
 * @property {string} language  the language the page speaks, as a link's lang names it
 * @property {Answer | null} session  the engine's last answer that changed something
 * @property {string[]} operations  the words of every operation, for the command and the address
 * @property {number} step  the step in view, 0 (the fresh queue) to session.steps
 * @property {Row | null} row  the row of the step in view
 * @property {Row | null} before  the row before it (at step 0, the same row)
 * @property {HeldLines} lines  the lines of the Trace and Program output
 * @property {{ refusal: import('./engine.js').Refusal, capacity: number, fresh?: boolean } | null} message  a refusal
 *   to show, and for a link's whether the queue shown is the page's fresh one (the link it opened with was refused)
 * @property {{ dropped: number, restored: number, step: number } | null} note  what the last operation set aside or brought back
 * @property {boolean} motion  whether the step in view is drawn with its motion
 * @property {boolean} demonstration  whether the scenario is queue-demo's script
 * @property {boolean} playing
 * @property {boolean} projector
 * @property {boolean} blank  the projector view's screen blanked for the class (a presenter's B)
 * @property {boolean} lessonCode  the lines of code under a verdict's lesson shown in a short projector view
 * @property {boolean} zoom
 * @property {Practice} practice
 * @property {CopyForm} copyForm
 * @property {Status} status
 * @property {{ mode: AddressMode, written: boolean }} address
 */

/** @type {Practice} */
const practiceOff = { on: false, pending: null, problem: null, exercise: null, said: [], verdict: null, vote: false };

/**
 * The state before the engine answers, in the language the page opens in.
 * @param {string} language
 * @returns {PageState}
 */
export function initialState(language) {
    return {
        language,
        session: null,
        operations: [],
        step: 0,
        row: null,
        before: null,
        lines: noLines,
        message: null,
        note: null,
        motion: false,
        demonstration: false,
        playing: false,
        projector: false,
        blank: false,
        lessonCode: false,
        zoom: false,
        practice: practiceOff,
        copyForm: { open: false, refusal: null },
        status: null,
        address: { mode: 'replace', written: true },
    };
}

/** The newest step, the number of operations. @param {PageState} state */
export const newestStep = (state) => state.session?.steps ?? 0;

/**
 * The step `seen` shows, with its lines.
 * @param {PageState} state
 * @param {number} target
 * @param {Seen} seen
 * @param {boolean} motion
 * @returns {PageState}
 */
function showing(state, target, seen, motion) {
    return { ...state, step: target, row: seen.row, before: seen.before, lines: seen.lines, motion };
}

/**
 * The step in view where an answer puts it: the newest, or (when asked to
 * keep it) the one in view while it still exists.
 * @param {PageState} state
 * @param {Answer} reply
 * @param {boolean} keepStep
 */
export const stepAfter = (state, reply, keepStep) => (keepStep && state.step <= reply.steps ? state.step : reply.steps);

/**
 * The operations after an answer: those of a new session as the engine
 * lists them, else the kept ones with the newest added.
 * @param {string[]} operations
 * @param {Answer} reply
 * @param {string[] | undefined} listed
 */
function operationsAfter(operations, reply, listed) {
    if (reply.reset) {
        if (listed === undefined) throw new Error('a new session needs its operations');
        return listed;
    }
    const kept = operations.slice(0, reply.added ? reply.steps - 1 : reply.steps);
    return reply.added ? [...kept, reply.operation] : kept;
}

/**
 * An answer of the engine to an operation, an Undo, a new queue or a link:
 * a refusal only shows its message; a change brings the session, its
 * operations and lines, and the step to show.
 * @param {PageState} state
 * @param {Answer} reply
 * @param {Seen | null} seen  the step after the answer (null for a refusal)
 * @param {{ keepStep?: boolean, step?: number, address?: AddressMode, announce?: boolean }} [options]
 *   the step to show (else where stepAfter puts it), how the address
 *   follows, and whether a screen reader hears the step
 * @returns {PageState}
 */
export function answered(state, reply, seen, { keepStep = false, step, address = 'replace', announce = true } = {}) {
    const message = reply.refusal ? { refusal: reply.refusal, capacity: reply.capacity } : null;
    if (!reply.changed || seen === null) return { ...state, message, status: null };
    const target = step ?? stepAfter(state, reply, keepStep);
    const motion = !reply.reset && target === state.step + 1;
    const next = showing({ ...state, session: reply, message }, target, seen, motion);
    const refused = reply.refusal !== null;
    return {
        ...next,
        operations: operationsAfter(state.operations, reply, seen.operations),
        note: reply.dropped > 0 || reply.restored > 0 ? { dropped: reply.dropped, restored: reply.restored, step: reply.steps - 1 } : null,
        status: announce && !refused ? { kind: 'step' } : null,
        address: refused ? state.address : addressAfter(state.address, address),
    };
}

/**
 * The address to write after a change: a new entry asked for and not yet
 * written stays a new entry.
 * @param {PageState['address']} address
 * @param {AddressMode} mode
 */
function addressAfter(address, mode) {
    const pushing = !address.written && address.mode === 'push';
    // Back right after a push not yet written: no entry was made, so none is left.
    /** @type {AddressMode} */
    const next = pushing ? (mode === 'back' ? 'replace' : 'push') : mode;
    return { mode: next, written: false };
}

/**
 * An operation, an Undo or a new queue that the user asked for (not a link):
 * it ends Play and the demonstration, and a change clears the last verdict,
 * which spoke of a ring that is no longer shown.
 * @param {PageState} state
 * @param {Answer} reply
 * @param {Seen | null} seen
 * @param {{ address?: AddressMode }} [options]
 */
export function operated(state, reply, seen, { address = 'replace' } = {}) {
    const stopped = { ...state, playing: false };
    if (reply.refusal) return answered(stopped, reply, null, { keepStep: true, announce: false });
    const next = answered({ ...stopped, demonstration: false }, reply, seen, { address });
    const said = saidKept(state.practice.said, reply);
    const practice = reply.reset ? { ...next.practice, exercise: null, pending: null, verdict: null, said } : { ...next.practice, verdict: null, said };
    return { ...next, practice };
}

/**
 * The predictions made outside an exercise whose operations a change
 * keeps: an operation keeps the steps before it, an Undo those it leaves
 * (those before the operation it undid, when it brought steps back), a new
 * queue none.
 * @param {SaidAt[]} said
 * @param {Answer} reply
 */
function saidKept(said, reply) {
    const kept = reply.added ? reply.steps - 1 : reply.steps - reply.restored;
    return said.filter(({ step }) => step <= kept);
}

/**
 * A link opened (or the page's own session at start): a new session whatever
 * it holds, in the language it names, with the projector view and a class
 * vote on if it names them (a link that names none of these keeps the
 * page's: they are the room's, which Back does not turn off); practice is
 * the link's: on for an exercise's link, which starts the exercise with the
 * title and the prompt the engine read in it, or one that names it, and off
 * for any other, which ends the exercise that ran.
 * The address is then written whole, what the link left out with it. A
 * link refused changes nothing but the message, and the address is the
 * learner's again.
 * @param {PageState} state
 * @param {Answer} reply
 * @param {Seen | null} seen  the newest step (null for a refusal)
 * @param {string} fragment  the link's own part as an exercise (exercisePart; '' for the page's own session)
 */
export function opened(state, reply, seen, fragment) {
    if (reply.refusal !== null || seen === null) return linkRefused(state, reply, false);
    const shown = { language: reply.language || state.language, projector: reply.view === 'projector' || state.projector };
    const next = answered({ ...state, ...shown, playing: false, demonstration: false }, reply, seen, { announce: false });
    const practice = { ...next.practice, on: reply.mode === 'practice', vote: next.practice.vote || reply.vote, said: [] };
    const settled = { ...next, practice };
    if (fragment === '' || reply.practice.length === 0) return leaveExercise(settled);
    return startExercise(settled, { title: reply.title, prompt: reply.prompt, fragment, practice: reply.practice });
}

/**
 * A link refused: nothing changes but the message, which says whether the
 * queue shown is the learner's or, for the link the page opened with, the
 * page's fresh one; the address is the learner's again.
 * @param {PageState} state
 * @param {Answer} reply  the refusal
 * @param {boolean} fresh
 */
export function linkRefused(state, reply, fresh) {
    const refused = answered(state, reply, null);
    const message = refused.message && { ...refused.message, fresh };
    return { ...refused, message, address: addressAfter(state.address, 'replace') };
}

/**
 * The predictions a link says were made outside an exercise, judged again.
 * @param {PageState} state
 * @param {SaidAt[]} said
 */
export const saidRestored = (state, said) => ({ ...state, practice: { ...state.practice, said } });

/**
 * The page in another language: the scenario, the step in view and an
 * exercise's progress stay, and the address says the language.
 * @param {PageState} state
 * @param {string} language
 */
export const languageChosen = (state, language) => (language === state.language ? state
    : { ...state, language, address: addressAfter(state.address, 'replace') });

/**
 * queue-demo's script, a scenario of its own in a new entry of the
 * browser's history, shown from its fresh queue and played.
 * @param {PageState} state
 * @param {Answer} reply
 * @param {Seen} seen  step 0
 */
export function demonstrationOpened(state, reply, seen) {
    const next = answered(leaveExercise(state), reply, seen, { step: 0, address: 'push' });
    return { ...next, demonstration: true, playing: reply.steps > 0 };
}

/**
 * Step `target` in view (clamped to the scenario), by a step button, a key,
 * a Trace row or Play; only the step after the one in view moves.
 * @param {PageState} state
 * @param {number} target
 * @param {Seen} seen
 * @returns {PageState}
 */
export function steppedTo(state, target, seen) {
    return { ...showing(state, target, seen, target === state.step + 1), status: { kind: 'step' } };
}

/** The step a move asks for, within the scenario. @param {PageState} state @param {number} target */
export const clampStep = (state, target) => Math.max(0, Math.min(newestStep(state), target));

/**
 * Play from the step in view (from the first when the last is in view);
 * the controller steps at the pace while `playing` holds.
 * @param {PageState} state
 */
export const played = (state) => ({ ...state, playing: newestStep(state) > 0 });

/** @param {PageState} state */
export const paused = (state) => ({ ...state, playing: false });

/**
 * Play reached the last step.
 * @param {PageState} state
 */
export const playEnded = (state) => ({
    ...state,
    playing: false,
    status: /** @type {Status} */ ({ kind: state.demonstration ? 'demonstration-ended' : 'played' }),
});

/** The projector view on or off, which the address says. @param {PageState} state @param {boolean} on */
export const projectorSet = (state, on) => (on === state.projector ? state
    : { ...state, projector: on, blank: false, address: addressAfter(state.address, 'replace') });

/**
 * The lines of code that decided a verdict's wrong answers shown or not
 * where the projector view is too short to show them always.
 * @param {PageState} state
 * @param {boolean} on
 */
export const lessonCodeSet = (state, on) => ({ ...state, lessonCode: on });

/**
 * The projector view's screen blanked for the class, or shown again, which
 * a screen reader hears; outside the view nothing is blanked.
 * @param {PageState} state
 * @param {boolean} on
 */
export const blankSet = (state, on) => (!state.projector || on === state.blank ? state
    : { ...state, blank: on, status: /** @type {Status} */ ({ kind: on ? 'blanked' : 'step' }) });

/** @param {PageState} state @param {boolean} on */
export const zoomSet = (state, on) => ({ ...state, zoom: on });

/** The address to be written again, after a change. @param {PageState} state */
export const addressPending = (state) => ({ ...state, address: addressAfter(state.address, 'replace') });

/** The address is written. @param {PageState} state */
export const addressWritten = (state) => ({ ...state, address: { ...state.address, written: true } });

// ---- Practice and exercises.

/**
 * Practice on or off; off ends any exercise and question, and the address
 * is the scenario's again.
 * @param {PageState} state
 * @param {boolean} on
 */
export function practiceSet(state, on) {
    if (on) return { ...state, practice: { ...state.practice, on: true }, address: addressAfter(state.address, 'replace') };
    return { ...exerciseLeft(state), practice: { ...practiceOff, said: state.practice.said, vote: state.practice.vote },
        address: addressAfter(state.address, 'replace') };
}

/**
 * The address once an exercise is left: the exercise's link gives way to
 * the scenario as it stands (written when the page is idle).
 * @param {PageState} state
 */
const exerciseLeft = (state) => (state.practice.exercise === null ? state : { ...state, address: addressAfter(state.address, 'replace') });

/**
 * A class vote on or off: in an exercise, the question is shown and its
 * answer only on Reveal, the class voting between; what the class said may
 * be typed in, and what is left empty is not said.
 * @param {PageState} state
 * @param {boolean} on
 */
export const voteSet = (state, on) => (on === state.practice.vote ? state
    : { ...state, practice: { ...state.practice, vote: on }, address: addressAfter(state.address, 'replace') });

/** Whether the question asked is an exercise's in a class vote. @param {PageState} state */
export const voting = (state) => state.practice.vote && state.practice.exercise !== null;

/**
 * The prediction for `words` is asked for; another operation than the
 * exercise's next leaves the exercise, and the address is the scenario's
 * again.
 * @param {PageState} state
 * @param {string} words  the operation, in the engine's words
 */
export function asked(state, words) {
    const { exercise } = state.practice;
    const inExercise = exercise !== null && words === exercise.practice[exercise.next];
    return {
        ...(inExercise ? state : exerciseLeft(state)),
        playing: false,
        message: null,
        practice: { ...state.practice, on: true, pending: words, problem: null, verdict: null, exercise: inExercise ? exercise : null },
    };
}

/** What the learner left out, or null. @param {PageState} state @param {Problem | null} problem */
export const predictionProblem = (state, problem) => ({ ...state, practice: { ...state.practice, problem } });

/**
 * The question set aside; an exercise's stays where it was, and its
 * address says so.
 * @param {PageState} state
 */
export const predictionCancelled = (state) => ({
    ...state,
    practice: { ...state.practice, pending: null, problem: null, verdict: null },
    address: state.practice.exercise !== null ? addressAfter(state.address, 'replace') : state.address,
});

/**
 * The score of the verdicts the state holds: an exercise's while one runs,
 * else those of the predictions made outside one. A prediction with
 * nothing said (a vote revealed) is none, and only the answers said count.
 * @param {Practice} practice
 * @returns {Score}
 */
export function scoreOf({ exercise, said }) {
    const verdicts = exercise !== null ? exercise.answers : said.map(({ verdict }) => verdict);
    return {
        right: verdicts.filter((verdict) => verdict.right).length,
        made: verdicts.filter((verdict) => verdict.said).length,
        answersRight: verdicts.reduce((sum, verdict) => sum + verdict.marks.filter((mark) => mark.right).length, 0),
        answers: verdicts.reduce((sum, verdict) => sum + verdict.marks.filter((mark) => mark.you !== undefined).length, 0),
    };
}

/**
 * The exercise's next question asked: after a verdict (Next), or again
 * after Cancel set it aside (Back to question).
 * @param {PageState} state
 */
export function questionReopened(state) {
    const { exercise } = state.practice;
    if (exercise === null || exercise.next >= exercise.practice.length) return state;
    return asked(state, exercise.practice[exercise.next]);
}

/**
 * Whether the question asked is an exercise's next, asked after a verdict
 * (Next): the verdict before it can be shown again.
 * @param {PageState} state
 */
export function verdictBehind(state) {
    const { exercise, pending } = state.practice;
    return exercise !== null && pending !== null && exercise.answers.length > 0;
}

/**
 * Back from the question asked after a verdict to that verdict, as a page
 * opened on the exercise's link shows it (the last verdict in view).
 * @param {PageState} state
 */
export function verdictShownAgain(state) {
    if (!verdictBehind(state)) return state;
    const { answers } = /** @type {Exercise} */ (state.practice.exercise);
    return {
        ...state,
        practice: { ...state.practice, pending: null, problem: null, verdict: answers[answers.length - 1] },
        address: addressAfter(state.address, 'replace'),
    };
}

/**
 * Whether an exercise's question was set aside and can be reopened: none
 * is asked, no verdict stands, and questions are left.
 * @param {PageState} state
 */
export function questionSetAside(state) {
    const { exercise, pending, verdict } = state.practice;
    return exercise !== null && pending === null && verdict === null && exercise.next < exercise.practice.length;
}

/**
 * The operation predicted has run: its answer stands beside the
 * prediction; an exercise moves to its next question, and its address
 * says what was predicted.
 * @param {PageState} state
 * @param {Answer} reply  the operation's answer, a change
 * @param {Seen} seen
 * @param {Verdict} verdict
 */
export function predictionJudged(state, reply, seen, verdict) {
    const { exercise, said } = state.practice;
    const next = answered({ ...state, playing: false, demonstration: false }, reply, seen);
    const ranExercise = exercise && {
        ...exercise, next: exercise.next + 1, answers: [...exercise.answers, verdict], at: reply.steps,
    };
    return {
        ...next,
        practice: {
            ...state.practice,
            pending: null,
            problem: null,
            verdict,
            exercise: ranExercise || null,
            said: ranExercise ? said : [...saidKept(said, reply), { step: reply.steps, verdict }],
        },
    };
}

/**
 * An exercise's link, once its scenario is loaded: practice goes on and
 * the first prediction is asked for.
 * @param {PageState} state
 * @param {{ title: string, prompt: string, fragment: string, practice: string[] }} link  what the link holds
 */
export function startExercise(state, { title, prompt, fragment, practice }) {
    /** @type {Exercise} */
    const exercise = { title, prompt, fragment, practice, next: 0, answers: [], at: newestStep(state) };
    return {
        ...state,
        practice: { ...state.practice, on: true, exercise, pending: practice[0], problem: null, verdict: null },
    };
}

/** The exercise and its question end; practice stays as it was. @param {PageState} state */
export const leaveExercise = (state) => ({
    ...state,
    practice: { ...state.practice, exercise: null, pending: null, problem: null, verdict: null },
});

/**
 * Undo in an exercise takes its last answer back: the step goes, the
 * score and the address forget the answer, and the question is asked
 * again; like any Undo the user asks for, it ends Play.
 * @param {PageState} state
 * @param {Answer} reply  Undo's answer, a change
 * @param {Seen} seen
 */
export function answerTakenBack(state, reply, seen) {
    const { exercise } = state.practice;
    if (exercise === null || exercise.answers.length === 0) throw new Error('no answer of an exercise to take back');
    const next = answered({ ...state, playing: false }, reply, seen);
    const back = { ...exercise, next: exercise.next - 1, answers: exercise.answers.slice(0, -1), at: reply.steps };
    return {
        ...next,
        practice: {
            ...state.practice,
            exercise: back,
            pending: back.practice[back.next],
            problem: null,
            verdict: null,
        },
    };
}

/**
 * Whether Undo can act: the engine has something to undo and, in an
 * exercise, an answer of the exercise is there to take back.
 * @param {PageState} state
 */
export function canUndo(state) {
    if (!state.session?.undoable) return false;
    const { exercise } = state.practice;
    return exercise === null || exercise.answers.length > 0;
}

// ---- Copy as exercise.

/** Its form opened, to ask for the title and the prompt. @param {PageState} state */
export const copyFormOpened = (state) => ({ ...state, copyForm: { open: true, refusal: null } });

/** Its form closed, nothing copied. @param {PageState} state */
export const copyFormClosed = (state) => ({ ...state, copyForm: { open: false, refusal: null } });

/**
 * The link the form made, read by the engine: refused, the form stays open
 * and says why; else it closes, and the link is copied.
 * @param {PageState} state
 * @param {import('./engine.js').Refusal | null} refusal
 */
export const exerciseLinkChecked = (state, refusal) => ({ ...state, copyForm: { open: refusal !== null, refusal } });
