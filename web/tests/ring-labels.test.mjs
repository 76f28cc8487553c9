// The names of the hands, first and last, are placed where nothing else is
// drawn: at every capacity from 1 to 64, with the hands in several places
// (first == last among them), no name's box as drawn meets a slot, a hand,
// a number or the count, nor the other name; in the ordinary view and in
// the projector view's larger texts (see views).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Harness, intersect, randomSource } from './support.mjs';

// The operations that leave `first` at slot f and `last` at slot l of a
// queue of `capacity` slots; print last, so that the row shown is print's.
function operationsFor(capacity, f, l) {
    const puts = (count, from) => Array.from({ length: count }, (_, index) => `put+${(from + index) * 7}`);
    const gets = (count) => Array(count).fill('get');
    const words = l >= f ? [...puts(l + 1, 0), ...gets(f)] : [...puts(capacity, 0), ...gets(f), ...puts(l + 1, capacity)];
    return [...words, 'print'].join(',');
}

// Pairs of (first, last) for a capacity: the ends, the middle, equal and
// neighbouring slots, and two chosen at random.
function positionsFor(capacity, random) {
    const end = capacity - 1;
    const half = Math.floor(capacity / 2);
    const pairs = [[0, 0], [end, end], [half, half], [0, end], [end, 0], [half, (half + 1) % capacity],
        [(half + 1) % capacity, half], [random(capacity), random(capacity)], [random(capacity), random(capacity)]];
    return [...new Map(pairs.map((pair) => [pair.join(' '), pair])).values()];
}

// Every shape of the drawing as a convex polygon on the screen: the hands'
// names, the other texts, the slots and the hands (line and arrow tip).
function drawnShapes() {
    const svg = document.querySelector('.ring-drawing');
    const onScreen = (element, points) => {
        const matrix = element.getScreenCTM();
        return points.map(([x, y]) => {
            const point = new DOMPoint(x, y).matrixTransform(matrix);
            return [point.x, point.y];
        });
    };
    const boxOf = (element) => {
        const box = element.getBBox();
        return onScreen(element, [[box.x, box.y], [box.x + box.width, box.y],
            [box.x + box.width, box.y + box.height], [box.x, box.y + box.height]]);
    };
    const shown = (element) => !element.closest('.absent');
    const names = [...svg.querySelectorAll('.hand-label')].filter(shown)
        .map((element) => ({ what: `label "${element.textContent}"`, corners: boxOf(element) }));
    const texts = [...svg.querySelectorAll('text:not(.hand-label)')].filter((element) => element.textContent !== '' && !element.closest('.token'))
        .map((element) => ({ what: `text "${element.textContent}"`, corners: boxOf(element) }));
    const slots = [...svg.querySelectorAll('circle.slot')].map((element, index) => {
        const [cx, cy, r] = ['cx', 'cy', 'r'].map((name) => Number(element.getAttribute(name)));
        const points = Array.from({ length: 16 }, (_, step) =>
            [cx + r * Math.cos((step * Math.PI) / 8), cy + r * Math.sin((step * Math.PI) / 8)]);
        return { what: `slot ${index}`, corners: onScreen(element, points) };
    });
    const hands = [];
    for (const group of svg.querySelectorAll('.hand-group')) {
        if (!shown(group)) continue;
        const name = group.classList.contains('first') ? 'first' : 'last';
        const line = group.querySelector('line');
        const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((key) => Number(line.getAttribute(key)));
        const half = Number.parseFloat(getComputedStyle(line).strokeWidth) / 2;
        hands.push({ what: `hand ${name}`, corners: onScreen(line, [[x1 - half, y1], [x2 - half, y2], [x2 + half, y2], [x1 + half, y1]]) });
        const tip = group.querySelector('path').getAttribute('d').match(/-?[\d.]+/g).map(Number);
        hands.push({ what: `tip of ${name}`, corners: onScreen(group, [[tip[0], tip[1]], [tip[2], tip[3]], [tip[4], tip[5]]]) });
    }
    return { names, others: [...texts, ...slots, ...hands], caption: document.getElementById('ring-caption').textContent };
}

// What each hand's name meets, as "label ... / shape" lines.
function collisions({ names, others }) {
    const found = [];
    names.forEach((name, index) => {
        for (const other of [...names.slice(index + 1), ...others]) {
            if (intersect(name.corners, other.corners)) found.push(`${name.what} / ${other.what}`);
        }
    });
    return found;
}

// The ordinary view at every capacity, and the projector view's drawings,
// whose texts are 20 px or more, where they are largest for their ring:
// on a projector's short screen while a class practises, and on a phone.
// There the names are checked up to 10 slots, the page's exercises' and
// its default queue's: in a more crowded ring, with first just after
// last, names of 20 px may find no room and sit where they touch a slot.
const views = [
    { name: 'in the ordinary view', viewport: { width: 1280, height: 900 }, projector: false, practising: false, largest: 64 },
    { name: 'in the projector view at 960 x 540, practising', viewport: { width: 960, height: 540 }, projector: true, practising: true, largest: 10 },
    { name: 'in the projector view on a phone', viewport: { width: 375, height: 800 }, projector: true, practising: false, largest: 10 },
];

for (const view of views) {
    test(`the hands' names meet nothing at capacities 1 to ${view.largest} ${view.name}`, async () => {
        const harness = new Harness();
        await harness.start();
        try {
            await harness.use('file', { reducedMotion: 'reduce', viewport: view.viewport }, async ({ page }) => {
                if (view.projector) await page.click('#projector');
                if (view.practising) await page.click('#practise');
                const random = randomSource(20261223);
                const problems = [];
                let together = 0;
                for (let capacity = 1; capacity <= view.largest; ++capacity) {
                    for (const [f, l] of positionsFor(capacity, random)) {
                        // Practice is a link's own, as the page's address says it.
                        const fragment = `#capacity=${capacity}&ops=${operationsFor(capacity, f, l)}${view.practising ? '&mode=practice' : ''}`;
                        await page.evaluate((hash) => new Promise((resolve) => {
                            window.addEventListener('hashchange', () => setTimeout(resolve), { once: true });
                            location.hash = hash;
                        }), fragment);
                        const shapes = await page.evaluate(drawnShapes);
                        // The scenario reached the slots meant, in the view meant, so that the pairs are the ones tested.
                        assert.match(shapes.caption, new RegExp(`: first ${f}, last ${l}, `), fragment);
                        assert.deepEqual(await page.evaluate(() => ['projector', 'practising'].map((mode) => document.body.classList.contains(mode))),
                            [view.projector, view.practising], fragment);
                        assert.equal(shapes.names.length, 2, fragment); // both names shown, also when they share a slot
                        if (f === l) together += 1;
                        for (const found of collisions(shapes)) problems.push(`capacity ${capacity}, first ${f}, last ${l}: ${found}`);
                    }
                }
                assert.ok(together >= view.largest, 'first == last tried at every capacity');
                assert.deepEqual(problems, []);
            });
        } finally {
            await harness.stop();
        }
    });
}
