// What the Node tests check of the page's state after each action: the
// Trace, Program output, the step count, the caption and the address, all
// against the native queue-trace (or a fresh engine replaying the command,
// for Program output, which queue-trace does not print), and the page's
// decisions against the model (web/tests/wandering.mjs).
import assert from 'node:assert/strict';
import { heldLines, heldRows } from '../../page/lines.js';
import * as present from '../../page/present.js';
import { canUndo } from '../../page/state.js';
import {
    answersOf, commandWords, firstHeldRow, heldTraceText, operationsOfCommand, rowFacts, rowSizes, modelledAddress, scenarioOfLink, standingOfLink,
    traceRows, wordsOfCommand,
} from '../wandering.mjs';
import { exercisePart } from '../../page/practice.js';
import { say, startEngine, texts } from './page.mjs';

/** @typedef {import('../wandering.mjs').PageModel} PageModel */
/** @typedef {import('./page.mjs').NodePage} NodePage */
/** @typedef {import('../../page/state.js').PageState} PageState */

/**
 * Program output as a fresh engine gives it for a command: the engine's own
 * lines of the rows `from` to `to` after it replays the command's
 * operations from its link (queue-trace prints the Trace only).
 */
export async function outputReference() {
    const engine = await startEngine();
    let opened = '';
    /** @param {number} capacity @param {string[]} operations @param {number} from @param {number} to */
    return (capacity, operations, from, to) => {
        const link = `capacity=${capacity}&ops=${operations.map((words) => words.replace(/ /g, '+')).join(',')}`;
        if (link !== opened) {
            const reply = engine.openLink(link);
            assert.equal(reply.refusal, null, `the reference engine refused ${link}`);
            opened = link;
        }
        return engine.lines(from, to).output;
    };
}

/** @typedef {Awaited<ReturnType<typeof outputReference>>} OutputReference */

/** The Trace's text as the state holds it. @param {PageState} state */
export const heldText = (state) => [state.lines.header, ...state.lines.trace].map((line) => `${line?.text}\n`).join('');

/**
 * The Trace, Program output, the step count and the caption of `state`
 * are queue-trace's for the page's own command, up to `step`.
 * @param {PageState} state
 * @param {number} step
 * @param {OutputReference} output
 * @param {string} context
 */
export function checkShown(state, step, output, context) {
    const words = wordsOfCommand(present.command(state));
    const trace = traceRows(words);
    const steps = trace.rows.length - 1;
    assert.equal(state.step, step, `${context}: the step in view`);
    assert.equal(present.stepCount(texts, state), say('stepper.step-count', { step, last: steps }), `${context}: the step count`);
    const [capacity, ...operations] = operationsOfCommand(words);
    const allOutput = output(Number(capacity), operations, 0, step);
    const from = firstHeldRow(rowSizes(trace, allOutput, step), step, { heldRows, heldLines });
    assert.equal(heldText(state), heldTraceText(trace, from, step), `${context}: the Trace`);
    assert.deepEqual(state.lines.output, allOutput.filter((line) => line.row >= from), `${context}: Program output`);
    const facts = rowFacts(trace.rows[step][0]);
    assert.equal(present.caption(texts, state),
        say(step === 0 ? 'ring.caption-fresh' : 'ring.caption', { operation: facts.label, first: facts.first, last: facts.last, count: facts.count, capacity: facts.cells.length }),
        `${context}: the caption`);
    return trace;
}

/**
 * After an action: what the page shows is queue-trace's for the command,
 * the command and the step are the model's, and so are the address, Play,
 * the views, practice and the exercise.
 * @param {NodePage} page
 * @param {PageModel} model
 * @param {{ mode: string, fragment: string }[]} written  the address's writes during the action
 * @param {OutputReference} output
 * @param {string} context
 */
export function checkPage(page, model, written, output, context) {
    const { state } = page.controller;
    assert.equal(page.rendered, state, `${context}: the state drawn is the one the controller holds`);
    assert.deepEqual(wordsOfCommand(present.command(state)), commandWords(model.capacity, model.operations), `${context}: the command`);
    const trace = checkShown(state, model.step, output, context);

    // The address holds the command's operations, or the exercise's link
    // and how many of its questions are answered, the view, and the page's
    // language.
    const { exercise } = model.practice;
    const fragment = present.fragment(state);
    assert.ok(fragment.endsWith(`&lang=${state.language}`), `${context}: the address's language`);
    if (exercise) {
        assert.equal(exercisePart(fragment), exercise.fragment, `${context}: the address of the exercise`);
        assert.deepEqual(standingOfLink(fragment), { predicted: exercise.answers.length, projector: model.projector }, `${context}: where the exercise stands`);
    } else {
        assert.deepEqual({ ...scenarioOfLink(fragment, Number.NaN), projector: standingOfLink(fragment).projector },
            { capacity: model.capacity, operations: model.operations, practice: [], projector: model.projector }, `${context}: the address`);
    }
    assert.deepEqual(written.map(({ mode }) => mode), model.wrote ? [model.wrote] : [], `${context}: how the address was written`);
    assert.deepEqual(modelledAddress(page.address, model), model.address, `${context}: the address kept or written`);
    assert.equal(state.address.written, true, `${context}: the address once the page was idle`);

    assert.equal(state.playing, model.playing, `${context}: Play`);
    assert.equal(page.timers.size, model.playing ? 1 : 0, `${context}: Play's timers`);
    assert.equal(state.demonstration, model.demonstration, `${context}: the demonstration`);
    assert.equal(state.projector, model.projector, `${context}: the projector view`);
    assert.equal(state.zoom, model.zoom, `${context}: the zoom`);
    assert.deepEqual(state.note, model.note, `${context}: the note of steps set aside or brought back`);
    assert.equal(canUndo(state), model.canUndo, `${context}: whether Undo acts`);

    const { practice } = state;
    assert.equal(practice.on, model.practice.on, `${context}: practice`);
    assert.equal(practice.pending, model.practice.pending, `${context}: the question asked`);
    assert.equal(practice.problem !== null, model.practice.problem, `${context}: what the prediction left out`);
    assert.deepEqual(practice.score, model.practice.score, `${context}: the score`);
    const verdict = practice.verdict && { right: practice.verdict.right, operation: practice.verdict.operation };
    assert.deepEqual(verdict, model.practice.verdict, `${context}: the verdict`);
    if (exercise === null) {
        assert.equal(practice.exercise, null, `${context}: no exercise`);
    } else {
        assert.ok(practice.exercise, `${context}: the exercise`);
        const { title, fragment: link, practice: questions, next, answers, at } = practice.exercise;
        assert.deepEqual({ title, fragment: link, practice: questions, next, answers: answers.map((answer) => ({ right: answer.right, marks: answer.marks.length })), at },
            { title: exercise.title, fragment: exercise.fragment, practice: exercise.practice, next: exercise.next, answers: exercise.answers, at: exercise.at },
            `${context}: the exercise`);
    }
    return trace;
}

/**
 * A verdict's answers are the engine's, and those are queue-trace's row of
 * the operation.
 * @param {PageState} state
 * @param {{ rows: string[][] }} trace  queue-trace's for the command
 * @param {string} context
 */
export function checkVerdict(state, trace, context) {
    const { verdict } = state.practice;
    assert.ok(verdict, `${context}: a verdict`);
    const answers = answersOf(trace.rows[state.step][0]);
    for (const mark of verdict.marks) assert.equal(mark.engine, answers[mark.name], `${context}: the engine's ${mark.name}`);
}

/**
 * The score of an exercise's verdicts alone, as a page opened on its link
 * counts it: a prediction with nothing said is none, and only the answers
 * said count.
 * @param {import('../../page/practice.js').Verdict[]} verdicts
 */
export const scoreOf = (verdicts) => ({
    right: verdicts.filter((verdict) => verdict.right).length,
    made: verdicts.filter((verdict) => verdict.said).length,
    answersRight: verdicts.flatMap((verdict) => verdict.marks).filter((mark) => mark.right).length,
    answers: verdicts.flatMap((verdict) => verdict.marks).filter((mark) => mark.you !== undefined).length,
});

/**
 * A page reloaded from what `page`'s address holds stands where `page`
 * stood: the same scenario, language and view, and the same exercise at
 * the same question, its verdicts and their score, the last verdict shown
 * (the first question asked when none is answered). What the address does
 * not keep (the step in view, Play, zoom, steps set aside, a question asked
 * outside an exercise, a score from before it) starts afresh.
 * @param {NodePage} page
 * @param {NodePage} reloaded
 * @param {string} context
 */
export function checkReloaded(page, reloaded, context) {
    const { state } = page.controller;
    const again = reloaded.controller.state;
    const where = `${context}, reloaded from #${page.address}`;
    assert.equal(present.command(again), present.command(state), `${where}: the command`);
    assert.deepEqual([again.language, again.projector], [state.language, state.projector], `${where}: the language and the view`);
    const { exercise } = state.practice;
    if (exercise === null) {
        assert.equal(again.practice.exercise, null, `${where}: no exercise`);
        return;
    }
    const { exercise: reopened, score, verdict, pending } = again.practice;
    assert.ok(reopened, `${where}: the exercise`);
    assert.deepEqual(reopened, exercise, `${where}: the exercise, its question and its verdicts`);
    assert.deepEqual(score, scoreOf(exercise.answers), `${where}: the score`);
    assert.deepEqual([verdict, pending], exercise.answers.length > 0 ? [exercise.answers[exercise.answers.length - 1], null] : [null, exercise.practice[0]],
        `${where}: the verdict in view, or the first question`);
}
