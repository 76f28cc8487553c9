// A presenter's clicker in the projector view. It sends few keys (Page
// Down and Page Up, or Right and Left, and B or "."), so the forward key
// does the next thing the lesson needs and the back key goes back one
// move; B or "." blanks the screen and brings it back; C shows the lines of
// code under a verdict's lesson where the view is too short for them.

import { questionSetAside, verdictBehind } from './state.js';

/**
 * What "the next thing" is where the page stands: a question asked is
 * checked (revealed, in a class vote); after a verdict the exercise's
 * next question is asked, and so is a question set aside; else the next
 * step is shown.
 * @param {import('./state.js').PageState} state
 * @returns {'check' | 'next' | 'forward'}
 */
export function nextThing(state) {
    const { exercise, pending, verdict } = state.practice;
    if (pending !== null) return 'check';
    const questionsLeft = exercise !== null && exercise.next < exercise.practice.length;
    return (verdict !== null && questionsLeft) || questionSetAside(state) ? 'next' : 'forward';
}

/**
 * What "back" is: from a question asked after a verdict, that verdict
 * again; else the step before.
 * @param {import('./state.js').PageState} state
 * @returns {'verdict' | 'back'}
 */
export const backThing = (state) => (verdictBehind(state) ? 'verdict' : 'back');

/**
 * Carries out a presenter's `key` in the projector view; false when the
 * page is not in that view or the key is not one of them (in a text field
 * the arrows and letters are for typing, the page keys still act).
 * @param {import('./controller.js').Controller} controller
 * @param {string} key  the key's name, as KeyboardEvent.key gives it
 * @param {{ inField: boolean, read: (name: string) => string }} where  whether the key was pressed
 *   in a text field, and what the prediction form holds
 */
export function presenterKey(controller, key, { inField, read }) {
    const { state } = controller;
    if (!state.projector) return false;
    /** @type {Record<string, () => void>} */
    const next = { check: () => controller.check(read), next: controller.nextQuestion, forward: controller.forward };
    /** @type {Record<string, () => void>} */
    const back = { verdict: controller.backToVerdict, back: controller.back };
    if (key === 'PageDown' || (!inField && key === 'ArrowRight')) next[nextThing(state)]();
    else if (key === 'PageUp' || (!inField && key === 'ArrowLeft')) back[backThing(state)]();
    else if (!inField && ['b', 'B', '.'].includes(key)) controller.setBlank(!state.blank);
    else if (!inField && (key === 'c' || key === 'C')) controller.setLessonCode(!state.lessonCode);
    else return false;
    return true;
}
