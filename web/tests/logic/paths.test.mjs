// Paths through the page that once went wrong, in Node: each as a user
// takes it, and what the page must show at its end (queue-trace's for the
// page's own command, the engine's output lines, the rules of Play and of
// exercises). The browser's test (wander.test.mjs) takes the same paths
// through the page's controls.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import * as present from '../../page/present.js';
import { answersOf, commandWords, traceRows, wordsOfCommand } from '../wandering.mjs';
import { checkShown, checkVerdict, outputReference } from './check.mjs';
import { exercises, openPage, readerOf, say } from './page.mjs';

/**
 * A right prediction of the last of `operations` on a queue of `capacity`:
 * queue-trace's row of it.
 * @param {number} capacity
 * @param {string[]} operations
 */
const rightAbout = (capacity, operations) => answersOf(traceRows(commandWords(capacity, operations)).rows[operations.length][0]);

describe('paths that once went wrong', () => {
    test('Back twice and Undo: the Trace ends at the step Undo leaves, and Program output holds its line', async () => {
        const page = await openPage('capacity=3&ops=put+1,put+2,put+3,get');
        const output = await outputReference();
        page.controller.back();
        page.controller.back();
        page.controller.undo();
        const { state } = page.controller;
        assert.deepEqual(wordsOfCommand(present.command(state)), ['3', 'put', '1', 'put', '2', 'put', '3']);
        checkShown(state, 3, output, 'after Undo');
    });

    test('a Trace row chosen while Play runs pauses Play there', async () => {
        const page = await openPage('capacity=3&ops=put+1,put+2,put+3,get,get');
        const { controller } = page;
        controller.first();
        controller.play();
        assert.ok(page.runTimer(), 'Play steps');
        assert.deepEqual([controller.state.step, controller.state.playing], [1, true]);
        controller.stepTo(3);
        assert.deepEqual([controller.state.step, controller.state.playing], [3, false]);
        assert.equal(page.runTimer(), false, 'no step of Play is left to come');
        assert.equal(controller.state.step, 3);
    });

    test('in "The wrap", Next after stepping back runs from the exercise\'s own step, and Undo after a verdict asks again', async () => {
        const wrap = exercises[1];
        assert.ok(wrap.fragment.startsWith('capacity=3&ops=put+1,put+2,get&practice=put+3,put+4&title='), wrap.fragment);
        const page = await openPage(wrap.fragment);
        const output = await outputReference();
        const { controller } = page;
        const base = ['put 1', 'put 2', 'get'];
        controller.check(readerOf(rightAbout(3, [...base, 'put 3'])));
        assert.equal(controller.state.practice.verdict?.right, true);
        controller.back();
        controller.back();
        controller.nextQuestion();
        assert.equal(controller.state.practice.pending, 'put 4');
        const right = rightAbout(3, [...base, 'put 3', 'put 4']);
        assert.equal(right.slot, 0, 'the case: put 4 wraps to slot 0');
        controller.check(readerOf(right));
        const { state } = controller;
        assert.equal(state.practice.verdict?.right, true, 'a right prediction is judged right');
        const trace = checkShown(state, 5, output, 'after put 4');
        assert.deepEqual(wordsOfCommand(present.command(state)), commandWords(3, [...base, 'put 3', 'put 4']));
        checkVerdict(state, trace, 'put 4');

        controller.undo();
        assert.deepEqual([controller.state.practice.verdict, controller.state.practice.pending], [null, 'put 4']);
        checkShown(controller.state, 4, output, 'after Undo');
    });

    test('"first wraps too" opens under its own title, chosen again it starts again, and a bad Value is refused before a question', async () => {
        const firstWraps = exercises.find((item) => item.title === say('exercises.first-wraps'));
        assert.ok(firstWraps);
        const page = await openPage('capacity=3');
        const { controller } = page;
        page.follow(firstWraps.fragment);
        assert.equal(controller.state.practice.exercise?.title, say('exercises.first-wraps'));
        const base = ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'];
        controller.check(readerOf(rightAbout(3, [...base, 'get'])));
        assert.equal(controller.state.practice.exercise?.next, 1);
        page.idle();

        page.follow(firstWraps.fragment);
        const { exercise, pending, verdict } = controller.state.practice;
        assert.deepEqual([exercise?.next, exercise?.answers, pending, verdict], [0, [], 'get', null]);
        assert.deepEqual(wordsOfCommand(present.command(controller.state)), commandWords(3, base));

        controller.put('x');
        assert.deepEqual([controller.state.practice.pending, controller.state.message?.refusal.kind], ['get', 'not-a-number']);
        controller.setPractice(false);
        controller.setPractice(true);
        controller.put('2147483648');
        assert.equal(controller.state.practice.pending, null, 'no question of a Value the engine refuses');
        assert.equal(controller.state.message?.refusal.from, 'value');
    });
});
