// The ring's geometry, with no document: the sizes and places of a ring
// of any capacity for a drawing of any size, as ring.js draws it, and the
// point at an angle and a distance. Tested in Node (logic/ring-layout.test.mjs).

/**
 * A point, and what a drawing is for: its width and the least size of its
 * texts, in pixels.
 * @typedef {[number, number]} Point
 * @typedef {{ side: number, least: number }} Readable
 */

/**
 * The point at `distance` from the centre, `angle` degrees clockwise from the top.
 * @param {number} angle
 * @param {number} distance
 * @returns {Point}
 */
export function pointAt(angle, distance) {
    const radians = (angle * Math.PI) / 180;
    return [distance * Math.sin(radians), -distance * Math.cos(radians)];
}

/**
 * The size of each text of the drawing, in its units, as the ordinary view
 * draws it: the slots' numbers (inside the small slots of a dense ring,
 * at most), the values written along a dense ring's radii, the hands'
 * names (on a dense ring), the count and its label, a moving value and
 * the note of a restart. A value inside a roomy ring's slot is as large as
 * its slot holds.
 */
export const textSizes = { index: 14, smallIndex: 10, radialValue: 11, handLabel: 14, denseHandLabel: 11, countLabel: 12, count: 16, token: 13, note: 12 };

/** The most slots drawn large, their values inside them; a larger ring's slots are small, and may be zoomed. */
export const largeSlotsUpTo = 16;

/**
 * The sizes and places of a ring of `capacity` slots whose widest text is
 * `widestText` characters long, every text at least `least` units high.
 * Up to largeSlotsUpTo slots the values sit inside large slots, in a drawing of a
 * fixed size, whose ring shrinks to give larger texts room; beyond that
 * the slots shrink and each value is written outward along its radius, so
 * that no two numbers overlap even at 64, and the drawing grows round its
 * values. There the slots' numbers and values are as large as the room
 * between two slots allows, which at 64 slots is less than `least`.
 * @param {number} capacity @param {number} widestText @param {number} least
 */
export function ringLayout(capacity, widestText, least) {
    const roomy = capacity <= largeSlotsUpTo;
    /** @param {number} size */
    const atLeast = (size) => Math.max(size, least);
    const sizes = {
        index: atLeast(textSizes.index), handLabel: atLeast(roomy ? textSizes.handLabel : textSizes.denseHandLabel),
        countLabel: atLeast(textSizes.countLabel), count: atLeast(textSizes.count), token: atLeast(textSizes.token), note: atLeast(textSizes.note),
        radialValue: textSizes.radialValue, smallIndex: textSizes.smallIndex,
    };
    if (roomy) {
        // A slot holds its widest value at the least size (a value is 0.8
        // of its slot's radius high at most, and 0.92 of its width wide).
        // Beyond that it is the ordinary drawing's, but where the texts are
        // larger than the ordinary ones it gives the count and the hands'
        // names inside the ring room, shrinking twice as fast as they grow.
        const valueRoom = Math.max(least / 0.8, (least * 0.6 * widestText) / (2 * 0.92));
        const slotRoom = Math.max(valueRoom, 34 - 2 * Math.max(0, least - textSizes.index));
        const reach = 190;
        // Beyond a slot, its number and a margin.
        const radius = reach - (12 + sizes.index) - slotRoom;
        const slotRadius = Math.min(slotRoom, ((2 * Math.PI * radius) / capacity) * 0.42);
        return { roomy, sizes, reach, radius, slotRadius, indexDistance: radius + slotRadius + 6 + sizes.index / 2 };
    }
    const radius = 150;
    const slotRadius = Math.min(Math.max(13, least / 0.8), ((2 * Math.PI * radius) / capacity) * 0.4);
    // A value along its radius is as high as the room between two slots' values allows.
    const between = (2 * Math.PI * (radius + slotRadius + 6)) / capacity;
    sizes.radialValue = Math.min(atLeast(textSizes.radialValue), 0.85 * between);
    sizes.smallIndex = Math.min(atLeast(textSizes.smallIndex), slotRadius * 0.8);
    const reach = radius + slotRadius + 6 + widestText * sizes.radialValue * 0.62 + 4;
    return { roomy, sizes, reach, radius, slotRadius, indexDistance: radius };
}

/**
 * The ring's layout for a drawing `side` pixels wide in which no text is
 * smaller than `least` pixels (as far as a dense ring's slots allow), or,
 * without `readable`, the ordinary one. The least size in the drawing's
 * units depends on the drawing's size, which a dense ring's values change:
 * it is found by steps, each closer, from below; asked a hair larger, so
 * that neither the last step nor rounding leaves a text under `least`.
 * @param {number} capacity @param {number} widestText @param {Readable | null} readable
 */
export function fittedLayout(capacity, widestText, readable) {
    let layout = ringLayout(capacity, widestText, 0);
    // A drawing ten times narrower than a text is high holds no ring
    // (a window shrunk to nothing for a moment): drawn the ordinary way.
    if (!readable || !(readable.side >= 10 * readable.least)) return layout;
    for (let step = 0; step < 50; ++step) {
        const next = ringLayout(capacity, widestText, (1.005 * readable.least * 2 * layout.reach) / readable.side);
        const settled = Math.abs(next.reach - layout.reach) < 0.001;
        layout = next;
        if (settled) break;
    }
    return layout;
}

/**
 * Half the width of `text` at `size` (wider for a bold one), with a margin.
 * @param {string} text @param {number} size @param {boolean} bold
 */
export const halfWidthOf = (text, size, bold) => (text.length * size * (bold ? 0.62 : 0.6)) / 2 + 2;

