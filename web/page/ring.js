// The ring, drawn as a ring: one shape per slot round a circle, the hands
// of first and last pointing at their slots, the count inside; the names
// of the hands placed clear of everything else; and the motion of a step,
// drawn over the ring as it is after the step. Its geometry, which needs
// no document, is ring-layout.js's.

import { fittedLayout, halfWidthOf, pointAt, textSizes } from './ring-layout.js';

/** @typedef {import('./engine.js').Row} Row */
/** @typedef {import('./engine.js').Slot} Slot */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * A point, and a box by its centre and half sizes.
 * @typedef {import('./ring-layout.js').Point} Point
 * @typedef {{ x: number, y: number, halfWidth: number, halfHeight: number }} Box
 *
 * A slot as drawn: its shape, its value's text and its number; the size
 * and place of the shape.
 * @typedef {{ shape: SVGElement, value: SVGElement, index: SVGElement, slotRadius: number, point: Point,
 *   radius: number, roomy: boolean }} DrawnSlot
 *
 * A hand, first or last: the group that turns, its line, and its name's text.
 * @typedef {{ group: SVGElement, line: SVGElement, label: SVGElement }} Hand
 *
 * The motion of a step, as rules.json gives it for the step's rule.
 * @typedef {{ kind: string, value: string, hand?: string }} Motion
 *
 * What a drawing is for: its width and the least size of its texts, in pixels.
 * @typedef {import('./ring-layout.js').Readable} Readable
 */

const svgNamespace = 'http://www.w3.org/2000/svg';

/** The longest a step's motion takes, in milliseconds. */
export const motionTime = 450;

/**
 * @param {string} name
 * @param {Record<string, string | number>} [attributes]
 * @param {Element | null} [parent]
 * @returns {SVGElement}
 */
function svgElement(name, attributes = {}, parent = null) {
    const element = /** @type {SVGElement} */ (document.createElementNS(svgNamespace, name));
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    if (parent) parent.appendChild(element);
    return element;
}
/**
 * A slot's text as the ring draws it, as queue-trace writes its cell: a
 * value held, a value taken out in brackets, a dot for a slot never written.
 * @param {Slot} slot
 */
export const slotText = (slot) => {
    if (slot.state === 'held') return String(slot.value);
    if (slot.state === 'removed') return `(${slot.value})`;
    return '.';
};

/** @param {SVGElement} element @param {number} size */
const sized = (element, size) => {
    element.style.fontSize = `${(Math.ceil(size * 100) / 100).toFixed(2)}px`;
    return element;
};

/**
 * A drawing of a ring of `capacity` slots whose widest text is `widestText`
 * characters long (see ringLayout), its texts readable as `readable` asks.
 * @param {Texts} texts
 * @param {number} capacity
 * @param {number} widestText
 * @param {Readable | null} [readable]  the drawing's width and the least size of its texts, in pixels; none: the ordinary sizes
 */
export function buildRing({ say }, capacity, widestText, readable = null) {
    const { roomy, sizes, reach, radius, slotRadius, indexDistance } = fittedLayout(capacity, widestText, readable);
    const svg = svgElement('svg', {
        viewBox: `${-reach} ${-reach} ${2 * reach} ${2 * reach}`,
        role: 'img',
        'aria-labelledby': 'ring-caption',
        class: roomy ? 'ring-drawing roomy' : 'ring-drawing dense',
    });
    svgElement('circle', { class: 'track', r: radius }, svg);
    /** @type {DrawnSlot[]} */
    const slots = [];
    for (let index = 0; index < capacity; ++index) {
        const angle = (index * 360) / capacity;
        const group = svgElement('g', { class: 'slot-group', transform: `rotate(${angle})` }, svg);
        const shape = svgElement('circle', { class: 'slot', cx: 0, cy: -radius, r: slotRadius }, group);
        const value = svgElement('text', { class: 'value' }, svg);
        const [x, y] = pointAt(angle, radius);
        let indexLabel;
        if (roomy) {
            value.setAttribute('x', String(x));
            value.setAttribute('y', String(y));
            const [ix, iy] = pointAt(angle, indexDistance);
            indexLabel = sized(svgElement('text', { class: 'index', x: ix, y: iy }, svg), sizes.index);
        } else {
            // Along the radius, read from the inside out; on the left
            // half turned round so that no label is upside down.
            const [vx, vy] = pointAt(angle, radius + slotRadius + 6);
            const flipped = angle > 180;
            value.setAttribute('transform', `translate(${vx} ${vy}) rotate(${flipped ? angle + 90 : angle - 90})`);
            value.dataset.anchor = flipped ? 'end' : 'start';
            sized(value, sizes.radialValue);
            const [ix, iy] = pointAt(angle, indexDistance);
            indexLabel = sized(svgElement('text', { class: 'index small', x: ix, y: iy }, svg), sizes.smallIndex);
        }
        indexLabel.textContent = String(index);
        slots.push({ shape, value, index: indexLabel, slotRadius, point: [x, y], radius, roomy });
    }
    // The count's label and the count, on two lines round the centre.
    const lines = (sizes.countLabel + sizes.count) / 2 + 8;
    const hub = { labelY: 3 - lines / 2, countY: 3 + lines / 2 };
    const group = svgElement('g', { class: 'hub' }, svg);
    sized(svgElement('text', { class: 'count-label', x: 0, y: hub.labelY }, group), sizes.countLabel).textContent = say('ring.count-label');
    const count = sized(svgElement('text', { class: 'count', x: 0, y: hub.countY }, group), sizes.count);
    // The hands start beyond the count's two lines ("count", "64 of 64"):
    // in the ordinary drawing on a circle round them, in one of larger
    // texts, where room is short, right beyond their box wherever a hand
    // points.
    const hubBox = {
        halfWidth: Math.max(halfWidthOf(say('ring.count-label'), sizes.countLabel, false), halfWidthOf(say('ring.count', { count: capacity, capacity }), sizes.count, true)),
        top: hub.labelY - sizes.countLabel / 2 - 3, bottom: hub.countY + sizes.count / 2 + 3,
    };
    const hubFloor = readable ? 0 : 50;
    const handLength = radius - slotRadius - 6;
    const handNames = { first: say('ring.hand-first'), last: say('ring.hand-last') };
    /** @param {'first' | 'last'} name @returns {Hand} */
    const hand = (name) => {
        const handGroup = svgElement('g', { class: `hand-group ${name}` }, svg);
        const line = svgElement('line', { class: `hand ${name}`, x1: 0, y1: -hubFloor, x2: 0, y2: -handLength }, handGroup);
        svgElement('path', { class: `hand-tip ${name}`, d: `M -6 ${-handLength + 10} L 0 ${-handLength} L 6 ${-handLength + 10}` }, handGroup);
        const label = sized(svgElement('text', { class: `hand-label ${name}` }, svg), sizes.handLabel);
        label.textContent = handNames[name];
        return { group: handGroup, line, label };
    };
    const hands = { first: hand('first'), last: hand('last') };
    // What moves for a step is drawn over everything else, and only while it moves.
    const motion = svgElement('g', { class: 'motion' }, svg);
    return {
        svg, slots, count, hands, motion, capacity, widestText, handLength, hubFloor, hubBox, hub, sizes, readable,
        slotCircle: radius, hubBoxes: /** @type {Box[]} */ ([]),
    };
}

/** @param {Ring} ring @param {number} slot */
const angleOf = (ring, slot) => (slot * 360) / ring.capacity;

// Where the hand of `slot` starts: clear of the count's box, by 6.
/** @param {Ring} ring @param {number} slot */
function handStart(ring, slot) {
    const [ux, uy] = pointAt(angleOf(ring, slot), 1);
    const { halfWidth, top, bottom } = ring.hubBox;
    const across = Math.abs(ux) > 1e-9 ? halfWidth / Math.abs(ux) : Infinity;
    const along = uy < -1e-9 ? -top / -uy : uy > 1e-9 ? bottom / uy : Infinity;
    return Math.max(ring.hubFloor, Math.min(across, along) + 6);
}

/** @param {SVGElement} element @param {string} text @param {DrawnSlot} slot */
function fitText(element, text, slot) {
    element.textContent = text;
    if (!slot.roomy) return;
    sized(element, Math.min(slot.slotRadius * 0.8, (2 * slot.slotRadius * 0.92) / (0.6 * Math.max(text.length, 1))));
}

// A hand points at its slot; without one (-1) it is not drawn.
/** @param {Ring} ring @param {Hand} hand @param {number} slot */
function pointHand(ring, hand, slot) {
    hand.group.classList.toggle('absent', slot < 0);
    if (slot < 0) return;
    hand.group.setAttribute('transform', `rotate(${angleOf(ring, slot)})`);
    hand.line.setAttribute('y1', String(-handStart(ring, slot)));
}

// Each hand's name beside it, inside the ring of slots and outside the
// count. Candidate places run along the hand, on its clockwise side then
// the other, from the tip inward, then a little further from the hand;
// the first whose box clears the slots, the count, both hands and the
// name placed before is taken. When first and last share a slot, their
// names sit on either side of the hand. Where larger texts (the projector
// view's) leave no such place, the names are placed the other way round,
// last's first, and then further from their hands.
/** @param {Ring} ring @param {Texts} texts @param {Row} row */
function placeHandLabels(ring, { say }, row) {
    const { first, last } = ring.hands;
    // The boxes of "count" and of "3 of 8", at their places.
    const { sizes, hub } = ring;
    ring.hubBoxes = [{ x: 0, y: hub.labelY, halfWidth: halfWidthOf(say('ring.count-label'), sizes.countLabel, false), halfHeight: sizes.countLabel / 2 + 3 },
        { x: 0, y: hub.countY, halfWidth: halfWidthOf(say('ring.count', { count: row.count, capacity: ring.capacity }), sizes.count, true), halfHeight: sizes.count / 2 + 3 }];
    /** @type {[Hand, number, number][]} */
    const both = row.first === row.last ? [[first, row.first, 1], [last, row.last, -1]] : [[first, row.first, 0], [last, row.last, 0]];
    const named = both.filter(([hand, slot]) => {
        hand.label.classList.toggle('absent', slot < 0);
        return slot >= 0;
    });
    // Each name's place in `order`, and how many of them found none (and
    // sit right beside their hands' tips).
    /** @param {[Hand, number, number][]} order @param {boolean} far */
    const arrange = (order, far) => {
        /** @type {Box[]} */
        const placed = [];
        let unplaced = 0;
        const places = order.map(([hand, slot, side]) => {
            const box = labelPlace(ring, hand.label, slot, side, row, placed, far);
            if (box) placed.push(box);
            else unplaced += 1;
            return /** @type {[Hand, Box]} */ ([hand, box ?? fallbackPlace(ring, hand.label, slot, side)]);
        });
        return { places, unplaced };
    };
    const reversed = [...named].reverse();
    /** @type {{ places: [Hand, Box][], unplaced: number } | null} */
    let best = null;
    for (const [order, far] of /** @type {[[Hand, number, number][], boolean][]} */ ([[named, false], [reversed, false], [named, true], [reversed, true]])) {
        const tried = arrange(order, far);
        if (best === null || tried.unplaced < best.unplaced) best = tried;
        if (best.unplaced === 0) break;
    }
    for (const [hand, box] of /** @type {{ places: [Hand, Box][] }} */ (best).places) {
        hand.label.setAttribute('x', box.x.toFixed(1));
        hand.label.setAttribute('y', box.y.toFixed(1));
    }
}

// The hands' segments, for the labels to keep clear of.
/** @param {Ring} ring @param {number} slot @returns {[Point, Point]} */
const handSegment = (ring, slot) => [pointAt((slot * 360) / ring.capacity, handStart(ring, slot)),
    pointAt((slot * 360) / ring.capacity, ring.handLength)];

// A label's box (centre x, y, half width and height) beside the hand of
// `slot`, on the side asked for (1 clockwise, -1 the other, 0 either), and
// how far it must be from the hand's line to clear it and its arrow.
/** @param {Ring} ring @param {SVGElement} label @param {number} slot */
function labelFrame(ring, label, slot) {
    const size = ring.sizes.handLabel;
    const halfWidth = halfWidthOf(label.textContent ?? '', size, true);
    const halfHeight = size * 0.65 + 2;
    const angle = (slot * 360) / ring.capacity;
    const [ux, uy] = pointAt(angle, 1);
    const [nx, ny] = pointAt(angle + 90, 1);
    const offset = halfWidth * Math.abs(nx) + halfHeight * Math.abs(ny) + 9;
    /** @param {number} along @param {number} away */
    const boxAt = (along, away) => ({ x: along * ux + away * nx, y: along * uy + away * ny, halfWidth, halfHeight });
    return { boxAt, offset };
}

// Where a name goes when no place clears everything: right beside its
// hand's tip.
/** @param {Ring} ring @param {SVGElement} label @param {number} slot @param {number} side */
function fallbackPlace(ring, label, slot, side) {
    const { boxAt, offset } = labelFrame(ring, label, slot);
    return boxAt(ring.handLength, (side === 0 ? 1 : side) * offset);
}

// The first place for a name that clears everything (see placeHandLabels),
// or none: close beside the hand, on the side asked for; `far`, on either
// side at any distance from the hand (clear of it then too), and round
// the hub.
/**
 * @param {Ring} ring @param {SVGElement} label @param {number} slot @param {number} side @param {Row} row
 * @param {Box[]} placed @param {boolean} far
 * @returns {Box | null}
 */
function labelPlace(ring, label, slot, side, row, placed, far) {
    const { boxAt, offset } = labelFrame(ring, label, slot);
    const others = [row.first, row.last].filter((other) => other >= 0 && other !== slot).map((other) => handSegment(ring, other));
    const hands = far ? [...others, handSegment(ring, slot)] : others;
    const sides = side === 0 || far ? [side === 0 ? 1 : side, side === 0 ? -1 : -side] : [side];
    const [nearest, farthest, innermost, step] = far ? [0, offset + 120, -ring.handLength, 1.5] : [offset, offset + 40, handStart(ring, slot) - 20, 3];
    for (let away = nearest; away <= farthest; away += 5 * step / 3) {
        for (let along = ring.handLength; along >= innermost; along -= step) {
            for (const turn of sides) {
                const box = boxAt(along, turn * away);
                if (boxFits(ring, box, hands, placed)) return box;
            }
        }
    }
    return null;
}

// Inside the circle of the slots' centres and clear of every slot, of
// the count, of the other hand and of the label placed before.
/** @param {Ring} ring @param {Box} box @param {[Point, Point][]} hands @param {Box[]} placed */
function boxFits(ring, box, hands, placed) {
    const corners = [[-1, -1], [1, -1], [1, 1], [-1, 1]]
        .map(([sx, sy]) => [box.x + sx * box.halfWidth, box.y + sy * box.halfHeight]);
    if (corners.some(([x, y]) => Math.hypot(x, y) > ring.slotCircle)) return false;
    for (const { point: [cx, cy], slotRadius } of ring.slots) {
        const nearX = Math.max(box.x - box.halfWidth, Math.min(cx, box.x + box.halfWidth));
        const nearY = Math.max(box.y - box.halfHeight, Math.min(cy, box.y + box.halfHeight));
        if (Math.hypot(cx - nearX, cy - nearY) < slotRadius + 2) return false;
    }
    /** @param {Box} one @param {Box} other @param {number} margin */
    const apart = (one, other, margin) => Math.abs(one.x - other.x) >= one.halfWidth + other.halfWidth + margin
        || Math.abs(one.y - other.y) >= one.halfHeight + other.halfHeight + margin;
    if (ring.hubBoxes.some((hub) => !apart(box, hub, 2))) return false;
    if (placed.some((other) => !apart(box, other, 2))) return false;
    for (const [[x1, y1], [x2, y2]] of hands) {
        for (let step = 0; step <= 20; ++step) {
            const point = { x: x1 + ((x2 - x1) * step) / 20, y: y1 + ((y2 - y1) * step) / 20, halfWidth: 0, halfHeight: 0 };
            if (!apart(box, point, 8)) return false;
        }
    }
    return true;
}

// The motion still running ends, leaving the row drawn.
/** @param {Ring | null} ring */
export function stopMotion(ring) {
    if (!ring) return;
    for (const animation of ring.svg.getAnimations({ subtree: true })) animation.cancel();
    ring.motion.replaceChildren();
}

// The motion from row `before` to `row`, drawn over the drawing of
// `row`: every animation ends where the drawing already is, so that
// cutting it short (the next step) leaves the right picture. It takes
// at most motionTime, and less at a fast pace, so that Play never
// outruns it.
/**
 * @param {Ring} ring @param {Texts} texts @param {Motion} motion @param {Row} before @param {Row} row
 * @param {number} pace
 */
function playMotion(ring, { say }, motion, before, row, pace) {
    const duration = Math.min(motionTime, 0.8 * pace);
    /** @param {Element} element @param {Keyframe[]} keyframes */
    const play = (element, keyframes) => element.animate(keyframes, { duration, easing: 'ease-in-out' });
    // What is drawn for the motion alone goes when it ends.
    /** @param {Element} element @param {Keyframe[]} keyframes */
    const passing = (element, keyframes) => play(element, keyframes).finished.then(() => element.remove(), () => element.remove());
    const restart = motion.kind === 'restart';
    const slot = ring.slots[row.slot];
    /** @param {Point} point @param {number} [scale] */
    const at = ([x, y], scale = 1) => `translate(${x}px, ${y}px) scale(${scale})`;

    // The value: from the hub into its slot (after the hands are back,
    // on a restart), or out of its slot and away; the slot's new look
    // shows as the value arrives or leaves.
    const token = svgElement('g', { class: 'token' }, ring.motion);
    svgElement('circle', { r: (15 * ring.sizes.token) / textSizes.token }, token);
    sized(svgElement('text', { x: 0, y: 0 }, token), ring.sizes.token).textContent = String(row.value);
    const hub = { transform: at([0, 0], 1.1), opacity: 1 };
    const waiting = restart ? [{ ...hub, opacity: 0 }, { ...hub, opacity: 0, offset: 0.45 }] : [];
    passing(token, motion.value === 'in'
        ? [...waiting, hub, { transform: at(slot.point), opacity: 1, offset: 0.85 }, { transform: at(slot.point), opacity: 0 }]
        : [{ transform: at(slot.point), opacity: 1 }, { transform: at(pointAt(angleOf(ring, row.slot), ring.slotCircle + slot.slotRadius + 40), 0.8), opacity: 0 }]);
    if (motion.value === 'in') {
        for (const element of [slot.shape, slot.value]) {
            play(element, [{ opacity: 0.15 }, { opacity: 0.15, offset: 0.8 }, { opacity: 1 }]);
        }
    } else {
        // The slot as it was, fading to the removed look under it.
        const was = svgElement('g', { transform: `rotate(${angleOf(ring, row.slot)})` }, ring.motion);
        svgElement('circle', { class: `slot ${before.slots[row.slot].state}`, cx: 0, cy: -slot.radius, r: slot.slotRadius }, was);
        passing(was, [{ opacity: 1 }, { opacity: 0 }]);
        play(slot.value, [{ opacity: 0 }, { opacity: 0, offset: 0.4 }, { opacity: 1 }]);
    }

    if (restart) {
        // Both hands shrink into the hub and grow again at slot 0 together
        // (from nothing, the first time).
        for (const name of /** @type {const} */ (['first', 'last'])) {
            const from = before[name];
            const away = `rotate(${from < 0 ? 0 : angleOf(ring, from)}deg)`;
            play(ring.hands[name].group, [
                { transform: `${away} scale(${from < 0 ? 0.1 : 1})`, opacity: from < 0 ? 0 : 1 },
                { transform: `${away} scale(0.1)`, opacity: 0, offset: 0.4 },
                { transform: 'rotate(0deg) scale(0.1)', opacity: 0, offset: 0.5 },
                { transform: 'rotate(0deg) scale(1)', opacity: 1 },
            ]);
            play(ring.hands[name].label, [{ opacity: 0 }, { opacity: 0, offset: 0.8 }, { opacity: 1 }]);
        }
        // Said in the hub, under the count, until the next step.
        const note = sized(svgElement('text', { class: 'motion-note', x: 0, y: ring.hub.countY + (ring.sizes.count + ring.sizes.note) / 2 + 10 }, ring.motion),
            ring.sizes.note);
        note.textContent = before.last < 0 ? say('ring.start-note') : say('ring.reset-note');
        play(note, [{ opacity: 0 }, { opacity: 1, offset: 0.25 }, { opacity: 1 }]);
        return;
    }

    // One hand turns one slot on, clockwise: past 360 degrees on a wrap
    // (a whole turn round a ring of one slot).
    const name = motion.hand === 'first' ? 'first' : 'last';
    const hand = ring.hands[name];
    const from = angleOf(ring, before[name]);
    const to = angleOf(ring, row[name]) + (row[name] <= before[name] ? 360 : 0);
    play(hand.group, [{ transform: `rotate(${from}deg)` }, { transform: `rotate(${to}deg)` }]);
    play(hand.label, [{ opacity: 0 }, { opacity: 0, offset: 0.8 }, { opacity: 1 }]);
    if (motion.kind === 'wrap') {
        // The path of the hand's tip across the top, drawn as it turns.
        const around = 2 * Math.PI * ring.handLength;
        const length = ((to - from) / 360) * around;
        const trail = svgElement('circle', {
            class: `wrap-trail ${name}`, r: ring.handLength, transform: `rotate(${from - 90})`,
            'stroke-dasharray': `${length.toFixed(1)} ${around.toFixed(1)}`,
        }, ring.motion);
        passing(trail, [{ strokeDashoffset: length, opacity: 1 }, { strokeDashoffset: 0, opacity: 1, offset: 0.85 }, { strokeDashoffset: 0, opacity: 0 }]);
    }
}


/**
 * Draws `row` on `ring` as it is at once; with `motion` (the rule's, from
 * rules.json) the step's motion from `before` plays over it, at most
 * motionTime long and less at a fast pace, so that Play never outruns it.
 * @param {Ring} ring
 * @param {Texts} texts
 * @param {Row} row
 * @param {Row} before
 * @param {Motion | undefined} motion
 * @param {number} pace  milliseconds a step at Play's pace
 * @param {string[]} [counted]  the states of the slots to mark, those a verdict on print's counts speaks of
 */
export function drawRow(ring, texts, row, before, motion, pace, counted = []) {
    stopMotion(ring);
    row.slots.forEach((slot, position) => {
        const drawn = ring.slots[position];
        drawn.shape.setAttribute('class', `slot ${slot.state}`);
        drawn.value.setAttribute('class', `value ${slot.state}${drawn.roomy ? '' : ` radial ${drawn.value.dataset.anchor}`}`);
        fitText(drawn.value, slotText(slot), drawn);
        drawn.index.classList.toggle('on-held', slot.state === 'held');
        drawn.shape.classList.toggle('is-first', position === row.first && row.count > 0);
        drawn.shape.classList.toggle('is-last', position === row.last && row.count > 0);
        drawn.shape.classList.toggle('counted', counted.includes(slot.state));
    });
    ring.count.textContent = texts.say('ring.count', { count: row.count, capacity: ring.capacity });
    pointHand(ring, ring.hands.first, row.first);
    pointHand(ring, ring.hands.last, row.last);
    placeHandLabels(ring, texts, row);
    ring.svg.dataset.motion = motion?.kind ?? 'none';
    if (motion) playMotion(ring, texts, motion, before, row, pace);
}

/** @typedef {ReturnType<typeof buildRing>} Ring */
