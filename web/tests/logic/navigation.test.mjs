// Nothing a learner does is lost, in Node: the address after every change
// says where the page stands, both ways. Each case is a path that once
// parted what the page showed from what its address kept: Back to the
// page's first, bare address; a score counted again on Back; a link typed
// without its language or capacity; a link refused; Undo bringing back a
// session it had forgotten; a reload after Next, Cancel, stepping, practice
// and a class vote; Undo of a New queue and Back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { address } from '../../page/link.js';
import * as present from '../../page/present.js';
import { canUndo, scoreOf } from '../../page/state.js';
import { answersOf, commandWords, traceRows, wordsOfCommand } from '../wandering.mjs';
import { checkReloaded } from './check.mjs';
import { exercises, openPage, readerOf, startEngine } from './page.mjs';

/** @typedef {import('./page.mjs').NodePage} NodePage */

/** The command's words, as queue-trace takes them. @param {NodePage} page */
const commandOf = (page) => wordsOfCommand(present.command(page.controller.state));

/** A right prediction of the last of `operations` on a queue of `capacity`. @param {number} capacity @param {string[]} operations */
const rightAbout = (capacity, operations) => answersOf(traceRows(commandWords(capacity, operations)).rows[operations.length][0]);

/** The page opened afresh on `page`'s address, over an engine of its own, its history kept. @param {NodePage} page */
async function reloaded(page) {
    const again = await openPage(page.address, await startEngine(), page);
    again.idle();
    return again;
}

describe('the address keeps what the learner did', () => {
    test('a page opened without an address writes it whole, and Back to it is a fresh queue again', async () => {
        const page = await openPage('');
        page.idle();
        assert.equal(page.address, 'capacity=10&lang=en');
        page.follow(exercises[5].fragment);
        page.idle();
        assert.notDeepEqual(commandOf(page), ['10']);
        page.go(-1);
        page.idle();
        const { state } = page.controller;
        assert.deepEqual([commandOf(page), state.step, state.practice.exercise], [['10'], 0, null]);
        assert.equal(page.address, 'capacity=10&lang=en');
    });

    test('an address emptied later is a fresh queue of ten, with nothing to undo', async () => {
        const page = await openPage('capacity=3&ops=put+1');
        page.controller.newQueue('5');
        page.idle();
        page.follow('');
        page.idle();
        assert.deepEqual([commandOf(page), canUndo(page.controller.state)], [['10'], false]);
    });

    test('Back and Forward count each answer once, and a reload keeps the score', async () => {
        const exercise = 'capacity=3&ops=put+1&practice=get,get&predicted=done.1.0.0.0&lang=en';
        const page = await openPage(exercise);
        page.idle();
        const score = { right: 0, made: 1, answersRight: 4, answers: 5 };
        assert.deepEqual(scoreOf(page.controller.state.practice), score);
        page.follow('capacity=3&lang=en');
        page.idle();
        page.go(-1);
        page.idle();
        assert.deepEqual(scoreOf(page.controller.state.practice), score, 'Back');
        page.go(1);
        page.idle();
        page.go(-1);
        page.idle();
        assert.deepEqual(scoreOf(page.controller.state.practice), score, 'Forward and Back again');
        assert.deepEqual(scoreOf((await reloaded(page)).controller.state.practice), score, 'a reload');
    });

    test('a prediction made outside an exercise is kept by the address, and is not counted in an exercise opened after it', async () => {
        const page = await openPage('capacity=3&ops=put+1&lang=en');
        const { controller } = page;
        controller.setPractice(true);
        controller.get();
        controller.check(readerOf(rightAbout(3, ['put 1', 'get'])));
        page.idle();
        assert.match(page.address, /&said=2\.done\.1\.1\.0\.0&mode=practice&/);
        const free = { right: 1, made: 1, answersRight: 5, answers: 5 };
        assert.deepEqual(scoreOf((await reloaded(page)).controller.state.practice), free);
        page.follow(exercises[0].fragment);
        page.idle();
        const none = { right: 0, made: 0, answersRight: 0, answers: 0 };
        assert.deepEqual(scoreOf(controller.state.practice), none);
        assert.deepEqual(scoreOf((await reloaded(page)).controller.state.practice), none, 'after a reload too');
        page.go(-1);
        page.idle();
        assert.deepEqual(scoreOf(controller.state.practice), free, 'Back to the prediction');
    });

    test('a link typed without its language or capacity is written with those it was shown in', async () => {
        const page = await openPage('capacity=4&ops=put+1&lang=cs');
        page.idle();
        page.follow('ops=put+9');
        page.idle();
        assert.equal(page.address, 'capacity=4&ops=put+9&lang=cs');
        page.follow('practice=get,get');
        page.idle();
        assert.equal(page.address, 'capacity=4&practice=get,get&lang=cs');
        const again = await reloaded(page);
        assert.deepEqual([again.controller.state.language, again.controller.state.session?.capacity], ['cs', 4]);
    });

    test('a link refused keeps the learner\'s queue, its Undo and score, and the address is the learner\'s again', async () => {
        const page = await openPage('capacity=3&ops=put+1,put+2&lang=en');
        const { controller } = page;
        controller.setPractice(true);
        controller.get();
        controller.check(readerOf(rightAbout(3, ['put 1', 'put 2', 'get'])));
        controller.back();
        page.idle();
        const before = { address: page.address, command: commandOf(page), step: controller.state.step, score: scoreOf(controller.state.practice) };
        page.follow('capacity=3&ops=put+1,jump');
        page.idle();
        assert.equal(controller.state.message?.refusal.kind, 'unknown-operation');
        assert.deepEqual({ address: page.address, command: commandOf(page), step: controller.state.step, score: scoreOf(controller.state.practice) }, before);
        assert.equal(page.entries[page.entry], before.address, 'the entry typed says the learner\'s address');
        controller.undo();
        assert.deepEqual(commandOf(page), ['3', 'put', '1', 'put', '2']);
    });

    test('a link refused while the page opens shows the page\'s own queue and why', async () => {
        const page = await openPage('capacity=3&ops=jump');
        page.idle();
        assert.deepEqual([commandOf(page), page.controller.state.message?.refusal.word], [['10'], 'jump']);
        assert.equal(page.address, 'capacity=10&lang=en');
    });

    test('Undo never brings back a session a link replaced', async () => {
        const page = await openPage('capacity=3&ops=put+1,put+2,put+3');
        const { controller } = page;
        controller.newQueue('5');
        page.follow('capacity=4');
        assert.equal(canUndo(controller.state), false, 'after New queue and a link of no operations');
        controller.back();
        controller.put('9');
        page.follow('ops=get,get&capacity=6');
        controller.undo();
        controller.undo();
        assert.equal(canUndo(controller.state), false, 'after an operation at an earlier step and a link of as many operations as it kept');
        assert.deepEqual(commandOf(page), ['6']);
    });

    test('Undo of a New queue goes back to the entry it left, and Back then to the one before', async () => {
        const page = await openPage('capacity=3&ops=put+1');
        page.idle();
        page.follow('ops=put+2,put+3&capacity=4');
        page.idle();
        page.controller.newQueue('2');
        page.idle();
        assert.equal(page.entries.length, 3);
        page.controller.undo();
        page.idle();
        assert.deepEqual([page.entry, commandOf(page)], [1, ['4', 'put', '2', 'put', '3']]);
        page.go(-1);
        page.idle();
        assert.deepEqual(commandOf(page), ['3', 'put', '1']);
        page.go(1);
        page.go(1);
        page.idle();
        assert.deepEqual(commandOf(page), ['2'], 'Forward is the New queue again');
    });
});

describe('a reload stands where the learner stood', () => {
    const wrap = exercises[1].fragment;
    const put3 = rightAbout(3, ['put 1', 'put 2', 'get', 'put 3']);
    /** @type {{ name: string, link: string, act: (page: NodePage) => void, then: (state: import('../../page/state.js').PageState) => void }[]} */
    const cases = [
        {
            name: 'the next question asked after a verdict',
            link: wrap,
            act: ({ controller }) => {
                controller.check(readerOf(put3));
                controller.nextQuestion();
            },
            then: (state) => assert.deepEqual([state.practice.pending, state.practice.verdict], ['put 4', null]),
        },
        {
            name: 'a question set aside by Cancel',
            link: wrap,
            act: ({ controller }) => {
                controller.check(readerOf(put3));
                controller.nextQuestion();
                controller.cancelPrediction();
            },
            then: (state) => assert.deepEqual([state.practice.pending, state.practice.verdict, state.practice.exercise?.next], [null, null, 1]),
        },
        {
            name: 'the first question set aside',
            link: wrap,
            act: ({ controller }) => controller.cancelPrediction(),
            then: (state) => assert.deepEqual([state.practice.pending, state.practice.exercise?.next], [null, 0]),
        },
        {
            name: 'an earlier step in view, in an exercise',
            link: wrap,
            act: ({ controller }) => {
                controller.check(readerOf(put3));
                controller.first();
            },
            then: (state) => assert.deepEqual([state.step, state.practice.verdict?.right], [0, true]),
        },
        {
            name: 'practice on outside an exercise, with an earlier step in view',
            link: 'capacity=3&ops=put+1,put+2',
            act: ({ controller }) => {
                controller.setPractice(true);
                controller.back();
            },
            then: (state) => assert.deepEqual([state.practice.on, state.step], [true, 1]),
        },
        {
            name: 'a class vote',
            link: wrap,
            act: ({ controller }) => controller.setVote(true),
            then: (state) => assert.equal(state.practice.vote, true),
        },
        {
            name: 'a class vote whose partial answer the class agreed',
            link: wrap,
            act: ({ controller }) => {
                controller.setVote(true);
                controller.check(readerOf({ slot: put3.slot }));
                controller.nextQuestion();
            },
            then: (state) => assert.deepEqual([state.practice.vote, state.practice.exercise?.answers.length, state.practice.pending], [true, 1, 'put 4']),
        },
    ];
    for (const { name, link, act, then } of cases) {
        test(name, async () => {
            const page = await openPage(link);
            act(page);
            page.idle();
            assert.equal(page.address, address(page.controller.state));
            const again = await reloaded(page);
            then(again.controller.state);
            checkReloaded(page, again, name);
        });
    }
});
