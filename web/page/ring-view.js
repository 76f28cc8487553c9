// The ring's part of the page: the drawing (ring.js) made for its box and
// the state's row drawn on it, the caption and the rule beside it, the
// slots' table, Why it happened, and the zoom.

import * as present from './present.js';
import { largeSlotsUpTo } from './ring-layout.js';
import { buildRing, drawRow, stopMotion } from './ring.js';
import { newestStep } from './state.js';
import { countedStates } from './teach.js';
import { drawWhy } from './why.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */

/** @param {ViewContext} context */
export function createRingView({ elements, textsOf, ruleData, reducedMotion, drawn }) {
    const { rules, marks } = ruleData;
    /** @type {import('./ring.js').Ring | null} */
    let ring = null;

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
     * Whether the drawing there is is the one for a ring of `capacity`
     * slots, its widest text `widest` characters, made for `readable`.
     * @param {number} capacity @param {number} widest @param {import('./ring.js').Readable | null} readable
     */
    const fits = (capacity, widest, readable) =>
        ring !== null && ring.capacity === capacity && ring.widestText === widest && sameReadable(ring.readable, readable);

    /**
     * @param {PageState} state
     * @param {boolean} relabel  whether only the language changed
     * @param {boolean} [animate]  whether the step's motion may play (not when the drawing is only made again for its box)
     */
    function drawRing(state, relabel, animate = true) {
        const row = present.rowInView(state);
        const session = state.session;
        if (session === null) return;
        const texts = textsOf(state);
        // The widest slot text the session can show, a value put in
        // parentheses, so that the drawing keeps its size while steps are chosen.
        const widest = Math.max(3, session.valueWidth + 2);
        const readable = readableFor(state);
        const rebuilt = relabel || !fits(session.capacity, widest, readable);
        if (rebuilt) {
            stopMotion(ring);
            ring = buildRing(texts, session.capacity, widest, readable);
            elements.ring.replaceChildren(ring.svg);
            // Only a ring of small slots needs zooming.
            elements.zoom.hidden = session.capacity <= largeSlotsUpTo;
        }
        if (!ring) return;
        const motion = state.motion && animate && !relabel && !reducedMotion.matches ? rules[row.rule]?.motion : undefined;
        const { verdict } = state.practice;
        const counted = verdict !== null && state.step === newestStep(state) ? countedStates(verdict) : [];
        drawRow(ring, texts, row, state.before ?? row, motion, Number(elements.pace.value), counted);
        elements.caption.textContent = present.caption(texts, state);
        elements.why.textContent = present.explanation(texts, state, rules);
        drawSlotsTable(texts, state);
        drawWhy(texts, elements, marks, state, relabel);
        const previous = drawn();
        if (rebuilt || previous?.zoom !== state.zoom || previous?.projector !== state.projector) zoomRing(state);
    }

    // The same slots as a table, for a screen reader or a closer look: each
    // slot's value, what it holds, and which hand points at it.
    /** @param {import('./texts.js').Texts} texts @param {PageState} state */
    function drawSlotsTable(texts, state) {
        const { say } = texts;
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

    // A question or a verdict is read beside the ring, or under it on a
    // narrow screen: the page is brought to the ring's heading, so that the
    // focus moving to the form or to Next does not push the ring away.
    function keepRingInView() {
        elements.ringHead.scrollIntoView({ block: 'start' });
    }

    return { drawRing, ringUnfit, keepRingInView };
}
