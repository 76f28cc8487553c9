// A presenter's clicker in the projector view, in Node over the engine:
// Page Down (Right) does the next thing (Check, or Reveal in a class vote,
// then Next), Page Up (Left) goes back to the verdict before the question
// asked or a step, B or "." blanks the screen; outside the view the keys
// are the page's usual ones, and in a field only the page keys act.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { presenterKey } from '../../page/presenter.js';
import { openPage, readerOf } from './page.mjs';

// Three questions after two puts in a ring of three.
const lesson = 'capacity=3&ops=put+1,put+2&practice=put+3,get,put+4&title=Three';

/** Where the page stands, as a presenter sees it. @param {import('./page.mjs').NodePage} page */
function standing({ controller: { state } }) {
    const { exercise, pending, verdict } = state.practice;
    return { step: state.step, pending, verdict: verdict && { operation: verdict.operation, right: verdict.right, said: verdict.said }, answered: exercise?.answers.length ?? null, blank: state.blank };
}

/** Presses `keys` in turn, nothing typed, outside a field. @param {import('./page.mjs').NodePage} page @param {string[]} keys */
function press(page, ...keys) {
    for (const key of keys) {
        assert.ok(presenterKey(page.controller, key, { inField: false, read: readerOf({}) }), `${key} is a presenter's key`);
        page.idle();
    }
    return standing(page);
}

describe('a presenter\'s keys in the projector view', () => {
    test('Page Down reveals each question of a class vote and asks the next, to the end', async () => {
        const page = await openPage(`${lesson}&view=projector&vote=on`);
        assert.deepEqual(standing(page), { step: 2, pending: 'put 3', verdict: null, answered: 0, blank: false });
        assert.deepEqual(press(page, 'PageDown'), { step: 3, pending: null, verdict: { operation: 'put 3', right: false, said: false }, answered: 1, blank: false });
        assert.deepEqual(press(page, 'ArrowRight'), { step: 3, pending: 'get', verdict: null, answered: 1, blank: false });
        assert.deepEqual(press(page, 'PageDown', 'PageDown', 'PageDown'), { step: 5, pending: null, verdict: { operation: 'put 4', right: false, said: false }, answered: 3, blank: false });
        // At the end the next thing is the next step, and there is none.
        assert.deepEqual(press(page, 'PageDown'), { step: 5, pending: null, verdict: { operation: 'put 4', right: false, said: false }, answered: 3, blank: false });
    });

    test('Page Up goes back from the question asked to the verdict before it, as a reload of its address shows it', async () => {
        const page = await openPage(`${lesson}&view=projector&vote=on`);
        press(page, 'PageDown', 'PageDown');
        assert.deepEqual(press(page, 'PageUp'), { step: 3, pending: null, verdict: { operation: 'put 3', right: false, said: false }, answered: 1, blank: false });
        press(page, 'PageDown', 'PageDown', 'PageDown');
        assert.deepEqual(press(page, 'PageUp'), { step: 4, pending: null, verdict: { operation: 'get', right: false, said: false }, answered: 2, blank: false });
        const reloaded = await openPage(page.address);
        assert.deepEqual(standing(reloaded), standing(page));
        // From a verdict, back is the step before; Page Down asks the question again (from the exercise's own step).
        assert.deepEqual(press(page, 'ArrowLeft'), { step: 3, pending: null, verdict: { operation: 'get', right: false, said: false }, answered: 2, blank: false });
        assert.deepEqual(press(page, 'PageDown'), { step: 3, pending: 'put 4', verdict: null, answered: 2, blank: false });
        assert.equal(press(page, 'PageDown').step, 5, 'the question ran from step 4');
    });

    test('without a vote, Page Down checks what was typed, and asks for what is missing', async () => {
        const page = await openPage(`${lesson}&view=projector`);
        assert.ok(presenterKey(page.controller, 'PageDown', { inField: true, read: readerOf({ outcome: 'done', slot: 2, first: 0, last: 2, count: 3 }) }));
        page.idle();
        assert.deepEqual(standing(page), { step: 3, pending: null, verdict: { operation: 'put 3', right: true, said: true }, answered: 1, blank: false });
        press(page, 'PageDown');
        assert.deepEqual(press(page, 'PageDown'), { step: 3, pending: 'get', verdict: null, answered: 1, blank: false });
        assert.notEqual(page.controller.state.practice.problem, null, 'the form says what is missing');
    });

    test('B and "." blank the screen and bring it back; leaving the view shows it', async () => {
        const page = await openPage(`${lesson}&view=projector`);
        assert.equal(press(page, 'b').blank, true);
        assert.equal(page.controller.state.status?.kind, 'blanked');
        assert.equal(press(page, '.').blank, false);
        assert.equal(press(page, 'B').blank, true);
        page.controller.setProjector(false);
        assert.equal(page.controller.state.blank, false);
        page.controller.setBlank(true);
        assert.equal(page.controller.state.blank, false, 'nothing is blanked outside the projector view');
    });

    test('outside the view, and in a field for the arrows and letters, the keys are not the presenter\'s', async () => {
        const page = await openPage(lesson);
        for (const key of ['PageDown', 'PageUp', 'ArrowRight', 'b']) assert.equal(presenterKey(page.controller, key, { inField: false, read: readerOf({}) }), false, key);
        page.controller.setProjector(true);
        for (const key of ['ArrowRight', 'ArrowLeft', 'b', '.']) assert.equal(presenterKey(page.controller, key, { inField: true, read: readerOf({}) }), false, key);
        assert.equal(presenterKey(page.controller, 'Enter', { inField: false, read: readerOf({}) }), false);
    });
});
