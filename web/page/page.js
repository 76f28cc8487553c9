// The page's script. It passes on what the user does to the engine (the
// project's C++ compiled to WebAssembly, createQueueEngine) and draws what
// the engine answers: the ring of the chosen row, the rule it followed, and
// the lines of Trace and Program output, which each answer brings as values
// (a row's label, a line's kind, its English gloss) and which the page only
// appends or drops. Nothing about the ring is decided or parsed here.
'use strict';

(() => {
    const byId = (id) => document.getElementById(id);
    const svgNamespace = 'http://www.w3.org/2000/svg';
    const texts = JSON.parse(byId('texts').textContent); // the catalogue, texts.en.json or another language's
    const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
    const motionTime = 450; // milliseconds: the longest a step's motion takes
    const controls = ['capacity', 'new-queue', 'value', 'put', 'get', 'print', 'undo', 'demonstration', 'copy', 'practise'];

    // ---- The page's texts, from the catalogue. A text is named by its
    // section and key, 'section.key', written out in each call of say or
    // sayParts, where the build finds it (web/assemble.mjs).

    // A text of the catalogue with each {name} filled in from `values`: a
    // text, a number, or nodes. A value the text names and the page does not
    // give is a fault of the page.
    function fill(template, values) {
        return template.split(/(\{[a-z]+\})/).filter((part) => part !== '').flatMap((part) => {
            const name = /^\{([a-z]+)\}$/.exec(part)?.[1];
            if (name === undefined) return [part];
            const value = values[name];
            if (value === undefined) throw new Error(`the text "${template}" names {${name}}, which is not given`);
            return Array.isArray(value) ? value.map((node) => (typeof node === 'string' ? node : node.cloneNode(true)))
                : [String(value)];
        });
    }

    const textOf = (key) => {
        const [section, name] = key.split('.');
        return texts[section][name];
    };

    // The text `key` filled in, as parts for replaceChildren (a value may be nodes).
    const sayParts = (key, values = {}) => fill(textOf(key), values);

    // The text `key` filled in, as a string.
    const say = (key, values = {}) => sayParts(key, values).join('');

    // A rule's sentence: the catalogue words each rule of rules.json.
    const ruleTitle = (rule) => texts.rules[rule] ?? rule;

    let engine = null;
    let session = null; // the engine's last answer that changed something
    let operations = []; // the words of every operation, for the command and the address
    let address = { words: '', ends: [] }; // the operations as the address lists them, and where each ends
    let selected = 0; // the row the ring shows
    let shownFrom = 0; // the first row whose lines the Trace and Program output hold
    let ring = null; // the drawing of the ring for the current capacity
    let practice = null; // the practice mode (practice.js)

    // ---- The engine's calls: texts go in as UTF-8 bytes and a length, each
    // answer comes back as JSON text.

    function withText(text, use) {
        const length = engine.lengthBytesUTF8(text);
        const pointer = engine._malloc(length + 1);
        try {
            engine.stringToUTF8(text, pointer, length + 1);
            return use(pointer, length);
        } finally {
            engine._free(pointer);
        }
    }

    const answer = (pointer) => JSON.parse(engine.UTF8ToString(pointer));

    const calls = {
        session: () => answer(engine._queueSession()),
        newQueue: (capacity) => withText(capacity, (pointer, length) => answer(engine._queueNew(pointer, length))),
        put: (value) => withText(value, (pointer, length) => answer(engine._queuePut(pointer, length))),
        get: () => answer(engine._queueGet()),
        print: () => answer(engine._queuePrint()),
        undo: () => answer(engine._queueUndo()),
        openLink: (fragment) => withText(fragment, (pointer, length) => answer(engine._queueOpenLink(pointer, length))),
        continueFrom: (step) => engine._queueContinueFrom(step),
        startDemonstration: () => engine._queueDemonstrationStart(),
        demonstrationStep: (step) => answer(engine._queueDemonstrationStep(step)),
        row: (index) => answer(engine._queueRow(index)),
        lines: (from, to) => answer(engine._queueLines(from, to)),
        operations: () => answer(engine._queueOperations()),
    };

    // The rows of the session, asked for as they are drawn.
    let rows = new Map();
    const rowCount = () => session.steps + 1;
    function rowAt(index) {
        if (!rows.has(index)) rows.set(index, calls.row(index));
        return rows.get(index);
    }

    // The Trace and Program output hold the lines of at most this many rows
    // (the latest, or those round the chosen row), so that drawing costs the
    // same however long the history.
    const shownRows = 200;

    const labelOf = (index) => rowAt(index).label;

    function explanationOf(index) {
        const row = rowAt(index);
        if (row.kind === 'fresh') return say('ring.fresh');
        if (row.kind === 'print') return say('ring.print');
        return [row.rule ? ruleTitle(row.rule) : '', whyOfEmpty(index, row)].filter(Boolean).join(' ');
    }

    // Why an empty queue starts again at slot 0, said where a learner meets
    // it: after the get that empties the queue, and at the put that restarts.
    function whyOfEmpty(index, row) {
        const restarted = row.rule === 'put-into-empty' && index > 0 && rowAt(index - 1).last >= 0;
        if (restarted) return say('ring.restarted');
        if (row.kind === 'get' && row.accepted && row.count === 0) return say('ring.emptied', { first: row.first });
        return '';
    }

    // ---- The ring, drawn as a ring: one shape per slot round a circle, the
    // hands of first and last pointing at their slots, the count inside.

    function svgElement(name, attributes = {}, parent = null) {
        const element = document.createElementNS(svgNamespace, name);
        for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
        if (parent) parent.appendChild(element);
        return element;
    }

    // Up to 16 slots the values sit inside large slots; beyond that the
    // slots shrink and each value is written outward along its radius, so
    // that no two numbers overlap even at 64.
    function buildRing(capacity, widestText) {
        const roomy = capacity <= 16;
        const radius = roomy ? 130 : 150;
        const gap = (2 * Math.PI * radius) / capacity;
        const slotRadius = roomy ? Math.min(34, gap * 0.42) : Math.min(13, gap * 0.4);
        const valueSize = 11;
        const reach = roomy ? radius + slotRadius + 26 : radius + slotRadius + 6 + widestText * valueSize * 0.62 + 4;
        const svg = svgElement('svg', {
            viewBox: `${-reach} ${-reach} ${2 * reach} ${2 * reach}`,
            role: 'img',
            'aria-labelledby': 'ring-caption',
            class: roomy ? 'ring-drawing roomy' : 'ring-drawing dense',
        });
        svgElement('circle', { class: 'track', r: radius }, svg);
        const slots = [];
        for (let index = 0; index < capacity; ++index) {
            const angle = (index * 360) / capacity;
            const group = svgElement('g', { class: 'slot-group', transform: `rotate(${angle})` }, svg);
            const shape = svgElement('circle', { class: 'slot', cx: 0, cy: -radius, r: slotRadius }, group);
            const value = svgElement('text', { class: 'value' }, svg);
            const [x, y] = pointAt(angle, radius);
            let indexLabel;
            if (roomy) {
                value.setAttribute('x', x);
                value.setAttribute('y', y);
                const [ix, iy] = pointAt(angle, radius + slotRadius + 13);
                indexLabel = svgElement('text', { class: 'index', x: ix, y: iy }, svg);
            } else {
                // Along the radius, read from the inside out; on the left
                // half turned round so that no label is upside down.
                const [vx, vy] = pointAt(angle, radius + slotRadius + 6);
                const flipped = angle > 180;
                value.setAttribute('transform', `translate(${vx} ${vy}) rotate(${flipped ? angle + 90 : angle - 90})`);
                value.dataset.anchor = flipped ? 'end' : 'start';
                const [ix, iy] = pointAt(angle, radius);
                indexLabel = svgElement('text', { class: 'index small', x: ix, y: iy }, svg);
                indexLabel.style.fontSize = `${Math.min(10, slotRadius * 0.8).toFixed(1)}px`;
            }
            indexLabel.textContent = String(index);
            slots.push({ shape, value, index: indexLabel, slotRadius, point: [x, y], radius, roomy });
        }
        const hub = svgElement('g', { class: 'hub' }, svg);
        svgElement('text', { class: 'count-label', x: 0, y: -8 }, hub).textContent = say('ring.count-label');
        const count = svgElement('text', { class: 'count', x: 0, y: 14 }, hub);
        // The hands start beyond the count's two lines ("count", "64 of 64").
        const hubRadius = 50;
        const handLength = radius - slotRadius - 6;
        const handNames = { first: say('ring.hand-first'), last: say('ring.hand-last') };
        const hand = (name) => {
            const group = svgElement('g', { class: `hand-group ${name}` }, svg);
            svgElement('line', { class: `hand ${name}`, x1: 0, y1: -hubRadius, x2: 0, y2: -handLength }, group);
            svgElement('path', { class: `hand-tip ${name}`, d: `M -6 ${-handLength + 10} L 0 ${-handLength} L 6 ${-handLength + 10}` }, group);
            const label = svgElement('text', { class: `hand-label ${name}` }, svg);
            label.textContent = handNames[name];
            return { group, label };
        };
        const hands = { first: hand('first'), last: hand('last') };
        // What moves for a step is drawn over everything else, and only while it moves.
        const motion = svgElement('g', { class: 'motion' }, svg);
        return {
            svg, slots, count, hands, motion, capacity, widestText, handLength, hubRadius,
            slotCircle: radius, hubBoxes: [],
            labelSize: roomy ? 14 : 11, // the hands' names, as the style sets them
        };
    }

    function pointAt(angle, distance) {
        const radians = (angle * Math.PI) / 180;
        return [distance * Math.sin(radians), -distance * Math.cos(radians)];
    }

    const slotText = (slot) => {
        if (slot.state === 'held') return String(slot.value);
        if (slot.state === 'removed') return `(${slot.value})`;
        return '.';
    };

    // The widest slot text the session can show, a value put in
    // parentheses, so that the drawing keeps its size while rows are chosen.
    const widestTextOf = () => Math.max(3, session.valueWidth + 2);

    function fitText(element, text, slot) {
        element.textContent = text;
        if (!slot.roomy) return;
        const size = Math.min(slot.slotRadius * 0.8, (2 * slot.slotRadius * 0.92) / (0.6 * Math.max(text.length, 1)));
        element.style.fontSize = `${size.toFixed(1)}px`;
    }

    const angleOf = (slot) => (slot * 360) / ring.capacity;

    // A hand points at its slot; without one (-1) it is not drawn.
    function pointHand(hand, slot) {
        hand.group.classList.toggle('absent', slot < 0);
        if (slot >= 0) hand.group.setAttribute('transform', `rotate(${angleOf(slot)})`);
    }

    // Each hand's name beside it, inside the ring of slots and outside the
    // count. Candidate places run along the hand, on its clockwise side then
    // the other, from the tip inward, then a little further from the hand;
    // the first whose box clears the slots, the count, both hands and the
    // name placed before is taken. When first
    // and last share a slot, their names sit on either side of the hand.
    function placeHandLabels(row) {
        const { first, last } = ring.hands;
        // The boxes of "count" and of "3 of 8" (its text, 16 px), at their places.
        const countWidth = say('ring.count', { count: row.count, capacity: ring.capacity }).length * 16 * 0.62;
        ring.hubBoxes = [{ x: 0, y: -8, halfWidth: 20, halfHeight: 9 }, { x: 0, y: 14, halfWidth: countWidth / 2 + 2, halfHeight: 11 }];
        const placed = [];
        const order = row.first === row.last ? [[first, row.first, 1], [last, row.last, -1]]
            : [[first, row.first, 0], [last, row.last, 0]];
        for (const [hand, slot, side] of order) {
            hand.label.classList.toggle('absent', slot < 0);
            if (slot < 0) continue;
            const box = labelPlace(hand.label, slot, side, row, placed);
            placed.push(box);
            hand.label.setAttribute('x', box.x.toFixed(1));
            hand.label.setAttribute('y', box.y.toFixed(1));
        }
    }

    // The same slots as a table, for a screen reader or a closer look: each
    // slot's value, what it holds, and which hand points at it.
    const stateWords = { held: () => say('slots.held'), removed: () => say('slots.removed'), 'never-written': () => say('slots.never-written') };
    function drawSlotsTable(index, row) {
        byId('slots-caption').textContent = say('slots.caption',
            { step: index, operation: labelOf(index), count: row.count, capacity: session.capacity });
        byId('slots-body').replaceChildren(...row.slots.map((slot, position) => {
            const line = document.createElement('tr');
            const hands = [position === row.first ? say('ring.hand-first') : '', position === row.last ? say('ring.hand-last') : ''].filter(Boolean);
            for (const text of [String(position), slot.state === 'never-written' ? '' : String(slot.value),
                stateWords[slot.state](), hands.join(say('slots.hands-joiner'))]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            return line;
        }));
    }

    // The hands' segments, for the labels to keep clear of.
    const handSegment = (slot) => [pointAt((slot * 360) / ring.capacity, ring.hubRadius),
        pointAt((slot * 360) / ring.capacity, ring.handLength)];

    // A label's box (centre x, y, half width and height) beside the hand of
    // `slot`, on the side asked for (1 clockwise, -1 the other, 0 either).
    function labelPlace(label, slot, side, row, placed) {
        const size = ring.labelSize;
        const halfWidth = (label.textContent.length * size * 0.62) / 2 + 2;
        const halfHeight = size * 0.65 + 2;
        const angle = (slot * 360) / ring.capacity;
        const [ux, uy] = pointAt(angle, 1);
        const [nx, ny] = pointAt(angle + 90, 1);
        // How far from the hand's line the centre must be for the box to
        // clear it and the arrow at its tip.
        const offset = halfWidth * Math.abs(nx) + halfHeight * Math.abs(ny) + 9;
        const hands = [row.first, row.last].filter((other) => other >= 0 && other !== slot).map(handSegment);
        const sides = side === 0 ? [1, -1] : [side];
        let fallback = null;
        for (let away = offset; away <= offset + 40; away += 5) {
            for (let along = ring.handLength; along >= ring.hubRadius - 20; along -= 3) {
                for (const turn of sides) {
                    const box = { x: along * ux + turn * away * nx, y: along * uy + turn * away * ny, halfWidth, halfHeight };
                    fallback ??= box;
                    if (boxFits(box, hands, placed)) return box;
                }
            }
        }
        return fallback;
    }

    // Inside the circle of the slots' centres and clear of every slot, of
    // the count, of the other hand and of the label placed before.
    function boxFits(box, hands, placed) {
        const corners = [[-1, -1], [1, -1], [1, 1], [-1, 1]]
            .map(([sx, sy]) => [box.x + sx * box.halfWidth, box.y + sy * box.halfHeight]);
        if (corners.some(([x, y]) => Math.hypot(x, y) > ring.slotCircle)) return false;
        for (const { point: [cx, cy], slotRadius } of ring.slots) {
            const nearX = Math.max(box.x - box.halfWidth, Math.min(cx, box.x + box.halfWidth));
            const nearY = Math.max(box.y - box.halfHeight, Math.min(cy, box.y + box.halfHeight));
            if (Math.hypot(cx - nearX, cy - nearY) < slotRadius + 2) return false;
        }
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

    // The row the ring showed last: a step moves only when it is the next one.
    let ringRow = -1;

    // Draws row `index` as it is at once; `animate` asks for the motion of
    // its step over it, which plays only for the step after the row shown
    // (a step forward, a new operation, Play), never for a jump or a step
    // back, and never when the system asks for reduced motion.
    function drawRing(index, animate) {
        const row = rowAt(index);
        stopMotion();
        drawSlotsTable(index, row);
        const widest = widestTextOf();
        if (!ring || ring.capacity !== session.capacity || ring.widestText !== widest) {
            ring = buildRing(session.capacity, widest);
            byId('ring').replaceChildren(ring.svg);
            // Only a ring of small slots needs zooming.
            byId('zoom').hidden = session.capacity <= 16;
            zoomRing(false);
        }
        row.slots.forEach((slot, position) => {
            const drawn = ring.slots[position];
            drawn.shape.setAttribute('class', `slot ${slot.state}`);
            drawn.value.setAttribute('class', `value ${slot.state}${drawn.roomy ? '' : ` radial ${drawn.value.dataset.anchor}`}`);
            fitText(drawn.value, slotText(slot), drawn);
            drawn.index.classList.toggle('on-held', slot.state === 'held');
            drawn.shape.classList.toggle('is-first', position === row.first && row.count > 0);
            drawn.shape.classList.toggle('is-last', position === row.last && row.count > 0);
        });
        ring.count.textContent = say('ring.count', { count: row.count, capacity: session.capacity });
        pointHand(ring.hands.first, row.first);
        pointHand(ring.hands.last, row.last);
        placeHandLabels(row);
        byId('ring-caption').textContent = say('ring.caption',
            { operation: labelOf(index), first: row.first, last: row.last, count: row.count, capacity: session.capacity });
        const motion = animate && index === ringRow + 1 && !reducedMotion.matches ? motionOfRule[row.rule] : undefined;
        ring.svg.dataset.motion = motion?.kind ?? 'none';
        if (motion) playMotion(motion, rowAt(index - 1), row);
        ringRow = index;
    }

    // The motion of each rule that changes the ring (a refused put or get
    // has none): the value goes into its slot or out of it, and the hand
    // that the rule moves goes one slot on, across the top from the final
    // slot to slot 0 on a wrap; a put into an empty queue takes both hands
    // back into the hub and out again at slot 0, a reset and not a step.
    const motionOfRule = {
        'put-into-next-slot': { kind: 'advance', value: 'in', hand: 'last' },
        'put-wraps-to-slot-zero': { kind: 'wrap', value: 'in', hand: 'last' },
        'put-into-empty': { kind: 'restart', value: 'in' },
        'get-advances': { kind: 'take', value: 'out', hand: 'first' },
        'get-wraps-to-slot-zero': { kind: 'wrap', value: 'out', hand: 'first' },
    };

    // The motion still running ends, leaving the row drawn.
    function stopMotion() {
        if (!ring) return;
        for (const animation of ring.svg.getAnimations({ subtree: true })) animation.cancel();
        ring.motion.replaceChildren();
    }

    // The motion from row `before` to `row`, drawn over the drawing of
    // `row`: every animation ends where the drawing already is, so that
    // cutting it short (the next step) leaves the right picture. It takes
    // at most motionTime, and less at a fast pace, so that Play never
    // outruns it.
    function playMotion(motion, before, row) {
        const duration = Math.min(motionTime, 0.8 * Number(byId('pace').value));
        const play = (element, keyframes) => element.animate(keyframes, { duration, easing: 'ease-in-out' });
        // What is drawn for the motion alone goes when it ends.
        const passing = (element, keyframes) => play(element, keyframes).finished.then(() => element.remove(), () => element.remove());
        const restart = motion.kind === 'restart';
        const slot = ring.slots[row.slot];
        const at = ([x, y], scale = 1) => `translate(${x}px, ${y}px) scale(${scale})`;

        // The value: from the hub into its slot (after the hands are back,
        // on a restart), or out of its slot and away; the slot's new look
        // shows as the value arrives or leaves.
        const token = svgElement('g', { class: 'token' }, ring.motion);
        svgElement('circle', { r: 15 }, token);
        svgElement('text', { x: 0, y: 0 }, token).textContent = String(row.value);
        const hub = { transform: at([0, 0], 1.1), opacity: 1 };
        const waiting = restart ? [{ ...hub, opacity: 0 }, { ...hub, opacity: 0, offset: 0.45 }] : [];
        passing(token, motion.value === 'in'
            ? [...waiting, hub, { transform: at(slot.point), opacity: 1, offset: 0.85 }, { transform: at(slot.point), opacity: 0 }]
            : [{ transform: at(slot.point), opacity: 1 }, { transform: at(pointAt(angleOf(row.slot), ring.slotCircle + slot.slotRadius + 40), 0.8), opacity: 0 }]);
        if (motion.value === 'in') {
            for (const element of [slot.shape, slot.value]) {
                play(element, [{ opacity: 0.15 }, { opacity: 0.15, offset: 0.8 }, { opacity: 1 }]);
            }
        } else {
            // The slot as it was, fading to the removed look under it.
            const was = svgElement('g', { transform: `rotate(${angleOf(row.slot)})` }, ring.motion);
            svgElement('circle', { class: `slot ${before.slots[row.slot].state}`, cx: 0, cy: -slot.radius, r: slot.slotRadius }, was);
            passing(was, [{ opacity: 1 }, { opacity: 0 }]);
            play(slot.value, [{ opacity: 0 }, { opacity: 0, offset: 0.4 }, { opacity: 1 }]);
        }

        if (restart) {
            // Both hands shrink into the hub and grow again at slot 0 together
            // (from nothing, the first time).
            for (const name of ['first', 'last']) {
                const from = before[name];
                const away = `rotate(${from < 0 ? 0 : angleOf(from)}deg)`;
                play(ring.hands[name].group, [
                    { transform: `${away} scale(${from < 0 ? 0.1 : 1})`, opacity: from < 0 ? 0 : 1 },
                    { transform: `${away} scale(0.1)`, opacity: 0, offset: 0.4 },
                    { transform: 'rotate(0deg) scale(0.1)', opacity: 0, offset: 0.5 },
                    { transform: 'rotate(0deg) scale(1)', opacity: 1 },
                ]);
                play(ring.hands[name].label, [{ opacity: 0 }, { opacity: 0, offset: 0.8 }, { opacity: 1 }]);
            }
            // Said in the hub, under the count, until the next step.
            const note = svgElement('text', { class: 'motion-note', x: 0, y: 38 }, ring.motion);
            note.textContent = before.last < 0 ? say('ring.start-note') : say('ring.reset-note');
            play(note, [{ opacity: 0 }, { opacity: 1, offset: 0.25 }, { opacity: 1 }]);
            return;
        }

        // One hand turns one slot on, clockwise: past 360 degrees on a wrap
        // (a whole turn round a ring of one slot).
        const hand = ring.hands[motion.hand];
        const from = angleOf(before[motion.hand]);
        const to = angleOf(row[motion.hand]) + (row[motion.hand] <= before[motion.hand] ? 360 : 0);
        play(hand.group, [{ transform: `rotate(${from}deg)` }, { transform: `rotate(${to}deg)` }]);
        play(hand.label, [{ opacity: 0 }, { opacity: 0, offset: 0.8 }, { opacity: 1 }]);
        if (motion.kind === 'wrap') {
            // The path of the hand's tip across the top, drawn as it turns.
            const around = 2 * Math.PI * ring.handLength;
            const length = ((to - from) / 360) * around;
            const trail = svgElement('circle', {
                class: `wrap-trail ${motion.hand}`, r: ring.handLength, transform: `rotate(${from - 90})`,
                'stroke-dasharray': `${length.toFixed(1)} ${around.toFixed(1)}`,
            }, ring.motion);
            passing(trail, [{ strokeDashoffset: length, opacity: 1 }, { strokeDashoffset: 0, opacity: 1, offset: 0.85 }, { strokeDashoffset: 0, opacity: 0 }]);
        }
    }

    // ---- Trace, Program output, the explanation, the command.

    // The lines of a panel change at its ends only: an operation adds the
    // lines of its row, Undo takes the last row's away, and the oldest rows
    // leave once more than shownRows are held.
    const appendLines = (container, lines, make) => container.append(...lines.map(make));
    function dropRowsAfter(container, last) {
        while (container.lastChild && Number(container.lastChild.dataset.row) > last) container.lastChild.remove();
    }
    function dropRowsBefore(container, first) {
        for (let line = container.querySelector('[data-row]'); line && Number(line.dataset.row) < first;) {
            const next = line.nextSibling;
            line.remove();
            line = next;
        }
    }

    function traceLine(line) {
        const element = document.createElement('span');
        element.textContent = `${line.text}\n`;
        if (line.kind === 'header') {
            element.className = 'trace-header';
            pinColumns(element, line.text, /^operation */, / +first last count$/);
            return element;
        }
        element.dataset.row = String(line.row);
        if (line.kind === 'report') {
            element.className = 'trace-report';
        } else {
            pinColumns(element, line.text, /^[^[]*/, /(?<=\]) .*$/);
            element.className = 'trace-row';
            element.id = `trace-row-${line.row}`;
            element.setAttribute('role', 'option');
            element.setAttribute('aria-selected', 'false');
        }
        return element;
    }

    // A line of the Trace in three parts, the same text: the operation, the
    // slots, and first, last and count. The style keeps the first and the
    // last part in view while the slots scroll sideways in a narrow panel.
    function pinColumns(element, text, name, ends) {
        const nameText = name.exec(text)?.[0] ?? '';
        const endsText = ends.exec(text)?.[0] ?? '';
        if (nameText === '' || endsText === '') return;
        const part = (className, partText) => {
            const span = document.createElement('span');
            span.className = className;
            span.textContent = partText;
            return span;
        };
        element.replaceChildren(part('trace-name', nameText), text.slice(nameText.length, text.length - endsText.length),
            part('trace-ends', endsText), '\n');
    }

    // Each line of a step, with the step's row and the line's English
    // meaning, which the style shows after it.
    function outputLine(line) {
        const element = document.createElement('span');
        element.className = 'output-line';
        element.dataset.row = String(line.row);
        const text = document.createElement('span');
        text.className = 'output-text';
        text.dataset.gloss = line.gloss;
        text.textContent = line.text;
        element.append(text, '\n');
        return element;
    }

    // The Trace and Program output show the steps up to the one in view, so
    // that a later step is not given away before it is reached: the rows
    // from shownFrom to shownTo, at most shownRows of them.
    let shownTo = 0;

    function showLines(from, to) {
        shownFrom = Math.max(0, from);
        shownTo = to;
        const lines = calls.lines(shownFrom, shownTo);
        byId('trace').replaceChildren(...lines.trace.map(traceLine));
        byId('output').replaceChildren(...lines.output.map(outputLine));
    }

    function addLines(trace, output) {
        appendLines(byId('trace'), trace.filter((line) => line.kind !== 'header'), traceLine);
        appendLines(byId('output'), output, outputLine);
    }

    function dropLinesAfter(row) {
        for (const id of ['trace', 'output']) dropRowsAfter(byId(id), row);
        shownTo = row;
    }

    // Brings the panels to the rows up to `index`: a step forward adds its
    // lines, a step back takes lines away, a jump asks for them anew.
    function showLinesUpTo(index) {
        if (index < shownFrom || index > shownTo + shownRows) {
            showLines(index - shownRows + 1, index);
        } else if (index < shownTo) {
            dropLinesAfter(index);
        } else if (index > shownTo) {
            const lines = calls.lines(shownTo + 1, index);
            addLines(lines.trace, lines.output);
            shownTo = index;
        }
        if (shownTo - shownFrom >= shownRows) {
            shownFrom = shownTo - shownRows + 1;
            for (const id of ['trace', 'output']) dropRowsBefore(byId(id), shownFrom);
        }
        byId('output').scrollTop = byId('output').scrollHeight;
    }

    // The lines after a change, which puts its newest step in view: an
    // operation's own lines added, Undo's dropped, or all asked for anew
    // when they changed.
    function drawLines(reply) {
        if (reply.rewrite) {
            showLines(reply.steps - shownRows + 1, reply.steps);
        } else if (shownTo >= reply.steps) {
            dropLinesAfter(reply.steps);
        } else if (shownTo === reply.steps - 1) {
            addLines(reply.trace, reply.output);
            shownTo = reply.steps;
        }
        showLinesUpTo(reply.steps);
    }

    // The lines of the chosen row (or step) marked, the others not.
    function markRow(container) {
        for (const element of container.querySelectorAll('.selected')) {
            element.classList.remove('selected');
            if (element.getAttribute('role') === 'option') element.setAttribute('aria-selected', 'false');
        }
        for (const element of container.querySelectorAll(`[data-row="${selected}"]`)) {
            element.classList.add('selected');
            if (element.getAttribute('role') === 'option') element.setAttribute('aria-selected', 'true');
        }
    }

    function markSelection() {
        const trace = byId('trace');
        markRow(trace);
        const current = byId(`trace-row-${selected}`);
        if (current) {
            trace.setAttribute('aria-activedescendant', current.id);
            const top = current.offsetTop - trace.offsetTop;
            if (top < trace.scrollTop || top + current.offsetHeight > trace.scrollTop + trace.clientHeight) {
                trace.scrollTop = Math.max(0, top - trace.clientHeight / 2);
            }
        }
    }

    const markOutput = () => markRow(byId('output'));

    function drawWhy() {
        const row = rowAt(selected);
        byId('why').textContent = explanationOf(selected);
        for (const part of document.querySelectorAll('.account-part')) {
            const active = row.rule !== '' && part.dataset.rules.split(' ').includes(row.rule);
            part.classList.toggle('active', active);
        }
        const before = selected > 0 ? rowAt(selected - 1) : row;
        for (const line of document.querySelectorAll('.code-line')) drawCodeLine(line, row, before);
        // The definition that ran; both for a row that ran neither.
        for (const name of ['put', 'get']) {
            byId(`${name}-figure`).hidden = row.kind !== name && (row.kind === 'put' || row.kind === 'get');
        }
    }

    // A line of put or get at the step in view, as rules.json has it for the
    // rule the engine reported: "ran", a test that came out "false" (so the
    // lines in its braces did not run), or unmarked, not run. The mark is a
    // shape and a word as well as the line's colour, and a screen reader
    // hears it as words before the line.
    const codeMarks = {
        ran: () => ({ shape: '\u25B6', word: say('why.ran'), heard: say('why.ran-heard') }),
        false: () => ({ shape: '\u2717', word: say('why.false'), heard: say('why.false-heard') }),
    };

    function drawCodeLine(line, row, before) {
        const listed = (names) => row.rule !== '' && names.split(' ').includes(row.rule);
        const state = listed(line.dataset.rules) ? 'ran' : listed(line.dataset.false) ? 'false' : '';
        line.classList.toggle('active', state === 'ran');
        line.classList.toggle('tested-false', state === 'false');
        const mark = line.querySelector('.code-mark');
        if (mark.dataset.state !== state) {
            mark.dataset.state = state;
            if (state === '') {
                mark.replaceChildren();
            } else {
                const { shape, word, heard } = codeMarks[state]();
                const part = (className, text) => {
                    const element = document.createElement('span');
                    element.className = className;
                    element.textContent = text;
                    return element;
                };
                const shown = document.createElement('span');
                shown.setAttribute('aria-hidden', 'true');
                shown.append(part('code-shape', shape), part('code-word', ` ${word}`));
                mark.replaceChildren(shown, part('visually-hidden', `${heard} `));
            }
        }
        const note = line.querySelector('.code-values');
        if (note === null) return;
        note.hidden = state === '';
        if (state === '') {
            note.replaceChildren();
        } else {
            const indent = /^\s*/.exec(line.querySelector('.code-text').textContent)[0];
            note.replaceChildren(indent, ...codeValuesOf(line.dataset, state, row, before));
        }
    }

    // What a line shows beside it: its test, or what it computes, with the
    // values before the step (the row before) and the session's capacity put
    // in, as C++ (class code-expression); what the line gave is the step's
    // own row. Nothing is computed here: a test is true or false as the rule
    // says, and every value is the engine's.
    function codeValuesOf({ test, shows, gives }, state, row, before) {
        const element = (name, className, text) => {
            const made = document.createElement(name);
            if (className) made.className = className;
            made.textContent = text;
            return [made];
        };
        const expression = (text) => element('span', 'code-expression', text.replace(/\{(first|last|count|capacity)\}/g,
            (whole, name) => String(name === 'capacity' ? session.capacity : before[name])));
        const arrow = element('span', '', '\u21B3 ');
        arrow[0].setAttribute('aria-hidden', 'true');
        const value = element('strong', '', String(row[gives]));
        if (test !== undefined) {
            return [...arrow, ...(state === 'ran'
                ? sayParts('why.test-true', { test: expression(test), verdict: element('strong', '', say('why.true-word')) })
                : sayParts('why.test-false', { test: expression(test), verdict: element('strong', '', say('why.false-word')) }))];
        }
        if (shows !== undefined) return [...arrow, ...sayParts('why.gives', { expression: expression(shows), value })];
        return [...arrow, ...sayParts('why.was', { field: element('span', 'code-expression', gives), before: before[gives], value })];
    }

    // queue-trace prints the same trace for this command; without an
    // operation it would read them from standard input, so it gets none.
    const commandOf = () => (operations.length === 0
        ? `queue-trace ${session.capacity} </dev/null`
        : ['queue-trace', String(session.capacity), ...operations].join(' '));

    // The command as the page shows it: whole while it is short; a long one
    // by its first and last operations, since Copy command copies it all.
    const shownOperations = 200;
    function shownCommandOf() {
        if (operations.length <= shownOperations) return commandOf();
        const ends = shownOperations / 2;
        return ['queue-trace', String(session.capacity), ...operations.slice(0, ends), '...',
            ...operations.slice(-ends), say('operations.command-cut', { operations: operations.length })].join(' ');
    }

    const fragmentOf = () => `capacity=${session.capacity}${address.words ? `&ops=${address.words}` : ''}`;

    // ---- Showing an answer.

    // The words of the operations follow the session: a new one asked for,
    // then each operation's added, and Undo's taken away.
    function followOperations(reply) {
        if (reply.reset) {
            operations = [];
            address = { words: '', ends: [] };
            for (const words of calls.operations()) addOperation(words);
            return;
        }
        const kept = reply.added ? reply.steps - 1 : reply.steps;
        operations.length = kept;
        address.ends.length = kept;
        address.words = address.words.slice(0, address.ends[kept - 1] ?? 0);
        if (reply.added) addOperation(reply.operation);
    }

    // The address's list of operations grows and shrinks with them, so that
    // writing the address after an operation costs the same at any length.
    function addOperation(words) {
        operations.push(words);
        address.words += `${address.words ? ',' : ''}${words.replace(' ', '+')}`;
        address.ends.push(address.words.length);
    }

    // ---- Messages: what the engine refused, as values (its kind, where it
    // came from, the word as typed, the limits), worded from the catalogue.

    // The word refused, as typed: set apart, so that a word of a
    // right-to-left script keeps its place in the sentence, and its control
    // characters shown by their pictures (a tab as U+2409).
    function typedWord({ word, cut }) {
        const element = document.createElement('bdi');
        element.className = 'typed';
        element.textContent = word.replace(/[\u0000-\u001f\u007f]/g,
            (character) => String.fromCharCode(character === '\u007f' ? 0x2421 : 0x2400 + character.charCodeAt(0)));
        return cut ? sayParts('messages.word-cut', { word: [element] }) : [element];
    }

    // What the alert says of a refusal; a link's says that nothing of it was
    // loaded, and which queue is shown instead.
    function refusalMessage(reply) {
        const { refusal } = reply;
        const entry = texts.refusals[refusal.kind];
        const template = typeof entry === 'string' ? entry : entry[refusal.from];
        const said = fill(template, { ...refusal, word: 'word' in refusal ? typedWord(refusal) : [] });
        const lead = document.createElement('strong');
        lead.textContent = say('messages.lead');
        return [lead, ' ', ...(refusal.from === 'link'
            ? sayParts('messages.link-refused', { refusal: said, capacity: reply.capacity }) : said)];
    }

    // `address`: 'replace' writes the scenario into the current entry of the
    // browser's history, 'push' into a new one, 'keep' leaves it.
    function show(reply, { animate = false, keepSelection = false, announce = true, address = 'replace' } = {}) {
        byId('message').replaceChildren(...(reply.refusal ? refusalMessage(reply) : []));
        if (!reply.changed) return;
        session = reply;
        rows = new Map([[reply.steps, reply.row]]);
        followOperations(reply);
        drawLines(reply);
        if (!keepSelection || selected >= rowCount()) selected = rowCount() - 1;
        select(selected, animate);
        byId('command').textContent = shownCommandOf();
        byId('undo').disabled = !session.undoable;
        byId('copy-exercise').disabled = operations.length === 0;
        if (!reply.refusal && address !== 'keep') {
            if (address === 'push') history.pushState(null, '', `#${fragmentOf()}`);
            else history.replaceState(null, '', `#${fragmentOf()}`);
        }
        if (!reply.refusal && announce) announceStep();
    }

    function select(index, animate = false) {
        selected = index;
        showLinesUpTo(index);
        drawStepper();
        markSelection();
        markOutput();
        drawRing(selected, animate);
        drawWhy();
    }

    // An operation the user asked for; a refused request changes nothing but
    // the message.
    // An operation while an earlier step is in view continues from that
    // step; the answer says how many later steps it set aside.
    function operate(request, { address = 'replace' } = {}) {
        stopPlaying();
        if (selected < session.steps) calls.continueFrom(selected);
        const reply = request();
        if (reply.refusal) {
            show(reply, { keepSelection: true, announce: false });
            return reply;
        }
        inDemonstration = false;
        show(reply, { animate: !reply.reset, address });
        byId('step-note').textContent = noteOf(reply);
        if (reply.reset) byId('capacity').value = String(reply.capacity);
        drawCapacityHint();
        return reply;
    }

    // An operation by its words, as practice asks for it.
    function requestOf(words) {
        const blank = words.indexOf(' ');
        const [kind, value] = blank < 0 ? [words, ''] : [words.slice(0, blank), words.slice(blank + 1)];
        return { put: () => calls.put(value), get: calls.get, print: calls.print }[kind];
    }

    // Put, Get and Print: in practice, asked for a prediction first.
    function operateOrAsk(words) {
        if (practice.on) practice.ask(words);
        else operate(requestOf(words));
    }

    function noteOf({ dropped, restored, steps }) {
        if (dropped === 1) return say('stepper.continued-one', { step: steps - 1, dropped });
        if (dropped > 1) return say('stepper.continued-many', { step: steps - 1, dropped });
        if (restored === 1) return say('stepper.restored-one', { restored });
        if (restored > 1) return say('stepper.restored-many', { restored });
        return '';
    }

    // The scenario in the address: #capacity=3&ops=put+1,put+2,get
    function openFragment() {
        stopPlaying();
        inDemonstration = false;
        // The engine reads the link: a bad word, a key it does not know or
        // one given twice loads nothing.
        const fragment = location.hash.replace(/^#/, '');
        const reply = fragment === '' ? calls.session() : calls.openLink(fragment);
        show(reply, { announce: false, address: 'keep' });
        byId('capacity').value = String(reply.capacity);
        drawCapacityHint();
        // An exercise's link brings the operations to predict.
        if (!reply.refusal && reply.practice.length > 0) practice.startExercise(reply.practice);
        else practice.leaveExercise();
    }

    // ---- Stepping through the scenario, by hand or at the pace.

    let player = null; // { timer } while Play runs
    let inDemonstration = false; // the scenario is queue-demo's script

    function stopPlaying() {
        if (!player) return;
        clearTimeout(player.timer);
        player = null;
        byId('play').textContent = say('stepper.play');
    }

    // Shows step `index` (clamped to the scenario) and says which it is; a
    // step forward moves as the operation did.
    function goTo(index) {
        const target = Math.max(0, Math.min(rowCount() - 1, index));
        select(target, target === selected + 1);
        announceStep();
    }

    function play() {
        if (player) {
            stopPlaying();
            return;
        }
        if (selected >= rowCount() - 1) goTo(0);
        player = { timer: 0 };
        byId('play').textContent = say('stepper.pause');
        scheduleStep();
    }

    function scheduleStep() {
        player.timer = setTimeout(playStep, Number(byId('pace').value));
    }

    function playStep() {
        goTo(selected + 1);
        if (selected < rowCount() - 1) {
            scheduleStep();
            return;
        }
        stopPlaying();
        byId('status').textContent = inDemonstration ? say('stepper.demonstration-ended') : say('stepper.played');
    }

    // queue-demo's script as a scenario of its own, a new entry in the
    // browser's history, played from the fresh queue at the pace.
    function openDemonstration() {
        stopPlaying();
        const steps = calls.startDemonstration();
        for (let step = 0; step < steps; ++step) calls.demonstrationStep(step);
        show(calls.session(), { announce: false, address: 'push' });
        inDemonstration = true;
        byId('capacity').value = String(session.capacity);
        goTo(0);
        play();
    }

    // "Step k of n", the buttons that can move, and whether an earlier step
    // is in view.
    function drawStepper() {
        const last = rowCount() - 1;
        byId('step-count').textContent = say('stepper.step-count', { step: selected, last });
        for (const id of ['first', 'back']) byId(id).disabled = selected === 0;
        for (const id of ['forward', 'last']) byId(id).disabled = selected === last;
        byId('play').disabled = last === 0;
        byId('viewing').hidden = selected === last;
    }

    // What a screen reader hears of the step in view: which step, what it
    // did and to which slot, the rule it followed, and the count.
    function announceStep() {
        const row = rowAt(selected);
        const values = { step: selected, last: rowCount() - 1, operation: labelOf(selected), slot: row.slot,
            explanation: explanationOf(selected), count: row.count, capacity: session.capacity };
        if (row.slot < 0) byId('status').textContent = say('stepper.heard', values);
        else if (row.kind === 'put') byId('status').textContent = say('stepper.heard-into', values);
        else byId('status').textContent = say('stepper.heard-from', values);
    }

    // ---- Views of the ring: zoomed, for small slot numbers on a narrow
    // screen, and the projector view, the ring and its rule filling the screen.

    // Zoomed, the drawing grows until a slot number is 12 px high and
    // scrolls in its box, brought round to the slot of first.
    function zoomRing(on) {
        const box = byId('ring');
        box.classList.remove('zoomed');
        box.style.removeProperty('--zoom');
        byId('zoom').setAttribute('aria-pressed', String(on));
        if (!on) return;
        const pixelsPerUnit = ring.svg.getBoundingClientRect().width / ring.svg.viewBox.baseVal.width;
        const numberSize = Number.parseFloat(ring.slots[0].index.style.fontSize) * pixelsPerUnit;
        box.style.setProperty('--zoom', Math.max(1, 12 / numberSize).toFixed(2));
        box.classList.add('zoomed');
        const slot = ring.slots[Math.max(0, rowAt(selected).first)].index.getBoundingClientRect();
        const frame = box.getBoundingClientRect();
        box.scrollLeft += slot.left - frame.left - box.clientWidth / 2;
        box.scrollTop += slot.top - frame.top - box.clientHeight / 2;
    }

    function setProjector(on) {
        document.body.classList.toggle('projector', on);
        byId('projector').setAttribute('aria-pressed', String(on));
        if (byId('zoom').getAttribute('aria-pressed') === 'true') zoomRing(true);
    }

    // P switches the projector view, Esc leaves it, unless a field takes the key.
    function onKeyInPage(event) {
        if (event.ctrlKey || event.metaKey || event.altKey || event.target.closest('input, select, textarea')) return;
        const projector = document.body.classList.contains('projector');
        if (event.key === 'p' || event.key === 'P') {
            setProjector(!projector);
        } else if (event.key === 'Escape' && projector) {
            setProjector(false);
        } else {
            return;
        }
        event.preventDefault();
    }

    // ---- The controls.

    // In the Trace the arrow keys, Home, End and the page keys choose a row.
    function onKeyInTrace(event) {
        const last = rowCount() - 1;
        const moves = { ArrowUp: selected - 1, ArrowDown: selected + 1, Home: 0, End: last, PageUp: selected - 10, PageDown: selected + 10 };
        if (!(event.key in moves)) return;
        event.preventDefault();
        stopPlaying();
        goTo(moves[event.key]);
    }

    // Anywhere but a text field or a list: Home, Left, Right and End step,
    // K plays or pauses.
    function onStepKey(event) {
        if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
        if (event.target.closest('input, select, textarea')) return;
        const moves = { Home: () => 0, ArrowLeft: () => selected - 1, ArrowRight: () => selected + 1, End: () => rowCount() - 1 };
        if (event.key in moves) {
            event.preventDefault();
            stopPlaying();
            goTo(moves[event.key]());
        } else if (event.key === 'k' || event.key === 'K') {
            event.preventDefault();
            play();
        }
    }

    // `text` to the clipboard; without clipboard access (some browsers from
    // file://) `shownIn`, which shows it, is selected for the keyboard to
    // copy, and `selectedNote` says so.
    async function copyText(text, shownIn, selectedNote) {
        try {
            await navigator.clipboard.writeText(text);
            byId('status').textContent = say('operations.copied', { text });
        } catch {
            const range = document.createRange();
            range.selectNodeContents(shownIn);
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            byId('status').textContent = selectedNote;
        }
    }

    // What practice asks of the page.
    const practiceSide = {
        run: (words, { keepAddress }) => operate(requestOf(words), { address: keepAddress ? 'keep' : 'replace' }),
        ruleTitle,
        say,
        announce: (text) => { byId('status').textContent = text; },
        copy: copyText,
        scenario: () => ({ capacity: session.capacity, operations: [...operations], step: selected }),
    };

    function connect() {
        byId('new-form').addEventListener('submit', (event) => {
            event.preventDefault();
            operate(() => calls.newQueue(byId('capacity').value), { address: 'push' });
        });
        byId('put-form').addEventListener('submit', (event) => {
            event.preventDefault();
            operateOrAsk(`put ${byId('value').value}`);
        });
        byId('get').addEventListener('click', () => operateOrAsk('get'));
        byId('print').addEventListener('click', () => operateOrAsk('print'));
        byId('undo').addEventListener('click', () => operate(calls.undo));
        byId('demonstration').addEventListener('click', openDemonstration);
        byId('play').addEventListener('click', play);
        const moves = { first: () => 0, back: () => selected - 1, forward: () => selected + 1, last: () => rowCount() - 1 };
        for (const [id, target] of Object.entries(moves)) {
            byId(id).addEventListener('click', () => {
                stopPlaying();
                goTo(target());
            });
        }
        document.addEventListener('keydown', onStepKey);
        byId('copy').addEventListener('click', () => {
            const command = commandOf();
            copyText(command, byId('command'), say('operations.command-selected', { text: command }));
        });
        byId('capacity').addEventListener('input', drawCapacityHint);
        byId('trace').addEventListener('keydown', onKeyInTrace);
        byId('trace').addEventListener('click', (event) => {
            const line = event.target.closest('[data-row]');
            if (line) goTo(Number(line.dataset.row));
        });
        window.addEventListener('hashchange', openFragment);
        byId('projector').addEventListener('click', () => setProjector(!document.body.classList.contains('projector')));
        byId('zoom').addEventListener('click', () => zoomRing(byId('zoom').getAttribute('aria-pressed') !== 'true'));
        document.addEventListener('keydown', onKeyInPage);
    }

    // The hints state the engine's own limits; a Capacity typed but not yet
    // applied says so.
    function drawCapacityHint() {
        const { smallestCapacity, largestCapacity } = session.limits;
        const pending = byId('capacity').value !== String(session.capacity);
        const values = { smallest: smallestCapacity, largest: largestCapacity, capacity: session.capacity };
        byId('capacity-hint').textContent = pending ? say('operations.capacity-pending', values) : say('operations.capacity-hint', values);
        byId('capacity').classList.toggle('pending', pending);
    }

    function describeLimits({ smallestValue, largestValue }) {
        drawCapacityHint();
        byId('value-hint').textContent = say('operations.value-hint', { smallest: smallestValue, largest: largestValue });
    }

    window.createQueueEngine().then((module) => {
        engine = module;
        practice = window.createPractice(practiceSide);
        connect();
        openFragment();
        describeLimits(session.limits);
        for (const id of controls) byId(id).disabled = false;
        byId('undo').disabled = !session.undoable;
        document.body.dataset.ready = 'true';
        performance.mark('ready');
    });
})();
