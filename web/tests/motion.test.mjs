// The motion of a step tells the rule the engine says it followed: a put's
// value goes into its slot and last moves one slot on, a get's value leaves
// and first moves on, a wrap turns the hand across the top to slot 0, and a
// put into an empty queue takes both hands back to slot 0 (a reset, not a
// step). The SVG names the motion in data-motion. Only a step forward moves
// (an operation, Forward, Play); a step back or a jump is drawn at once, and
// with reduced motion nothing moves. At the fastest pace the motion never
// outlasts a step. Mid-motion screenshots of a wrap and of a restart go to
// QUEUE_SCREENSHOTS.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { test } from 'node:test';
import { forEachOrigin, screenshotPath, setting } from './support.mjs';

const ruleTitles = JSON.parse(readFileSync(join(setting('QUEUE_SOURCE'), 'web', 'page', 'texts.en.json'), 'utf8')).rules;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A queue of 3 slots through every rule: each step, the rule it follows
// and the motion that tells it.
const steps = [
    ['put 1', 'put-into-empty', 'restart'], // the first put of a fresh queue
    ['put 2', 'put-into-next-slot', 'advance'],
    ['put 3', 'put-into-next-slot', 'advance'],
    ['put 4', 'put-refused-full', 'none'],
    ['get', 'get-advances', 'take'],
    ['put 4', 'put-wraps-to-slot-zero', 'wrap'],
    ['get', 'get-advances', 'take'],
    ['get', 'get-wraps-to-slot-zero', 'wrap'],
    ['get', 'get-advances', 'take'], // the queue drained
    ['get', 'get-refused-empty', 'none'],
    ['put 5', 'put-into-empty', 'restart'], // a drained queue starts again at slot 0
    ['print', '', 'none'],
];
const link = `#capacity=3&ops=${steps.map(([words]) => words.replace(' ', '+')).join(',')}`;

// Runs `script` in the page and reads, in the same turn (before any motion
// could end), what the drawing says it shows and what is moving.
async function after(page, script, argument) {
    return page.evaluate(([source, value]) => {
        new Function('value', source)(value);
        const svg = /** @type {SVGSVGElement} */ (document.querySelector('.ring-drawing'));
        return {
            motion: svg.dataset.motion,
            moving: document.getAnimations().filter((animation) => animation.playState === 'running').length,
            tokens: svg.querySelectorAll('.token').length,
            why: document.getElementById('why').textContent,
            step: document.getElementById('step-count').textContent,
        };
    }, [script, argument]);
}

// An operation as the user gives it: Enter in Value for put, else its button.
const operate = (page, words) => after(page, `
    const [name, number] = value.split(' ');
    if (name === 'put') {
        document.getElementById('value').value = number;
        document.getElementById('put-form').requestSubmit();
    } else {
        document.getElementById(name).click();
    }`, words);
const press = (page, button) => after(page, 'document.getElementById(value).click();', button);

function assertRule(seen, words, rule) {
    const title = rule === '' ? 'print changes nothing' : ruleTitles[rule];
    assert.ok(seen.why.startsWith(title), `${words}: the step followed ${rule || 'print'}, the page says "${seen.why}"`);
}

// Each animation's progress set to `fraction` of its time, and held there.
function holdAt(page, fraction) {
    return page.evaluate((at) => {
        for (const animation of document.getAnimations()) {
            animation.pause();
            animation.currentTime = /** @type {number} */ (animation.effect.getComputedTiming().duration) * at;
        }
    }, fraction);
}

// How each hand is drawn at this moment: its turn in degrees (0 to 360,
// clockwise from slot 0) and its scale.
function hands(page) {
    return page.evaluate(() => Object.fromEntries(['first', 'last'].map((name) => {
        const matrix = new DOMMatrix(getComputedStyle(document.querySelector(`.hand-group.${name}`)).transform);
        const turn = (Math.atan2(matrix.b, matrix.a) * 180) / Math.PI;
        return [name, { turn: Math.round((turn + 360) % 360), scale: Number(Math.hypot(matrix.a, matrix.b).toFixed(2)) }];
    })));
}

forEachOrigin('the motion of a step', (harness, origin) => {
    test('each step moves as its rule says, by operation and by Forward', async () => {
        await harness.use(origin, { fragment: '#capacity=3' }, async ({ page }) => {
            for (const [words, rule, motion] of steps) {
                const seen = await operate(page, words);
                assertRule(seen, words, rule);
                assert.equal(seen.motion, motion, `${words} (${rule || 'print'})`);
                assert.equal(seen.moving > 0, motion !== 'none', `${words}: something moves only for a motion`);
                assert.equal(seen.tokens, motion === 'none' ? 0 : 1, `${words}: the value travels`);
            }
        });
        await harness.use(origin, { fragment: link }, async ({ page }) => {
            assert.equal((await press(page, 'first')).motion, 'none');
            for (const [words, rule, motion] of steps) {
                const seen = await press(page, 'forward');
                assertRule(seen, words, rule);
                assert.equal(seen.motion, motion, `Forward to ${words} (${rule || 'print'})`);
            }
        });
    });

    test('a step back, First, Last and a jump are drawn at once', async () => {
        await harness.use(origin, { fragment: link }, async ({ page }) => {
            for (const [button, step] of [['back', 11], ['back', 10], ['first', 0], ['last', 12]]) {
                const seen = await press(page, button);
                assert.equal(seen.step, `Step ${step} of 12`);
                assert.deepEqual([seen.motion, seen.moving, seen.tokens], ['none', 0, 0], `${button} to step ${step}`);
            }
            // A row chosen in the Trace, back from step 12 to step 6 (the put that wraps).
            const chosen = await after(page, 'document.querySelector(\'#trace [data-row="6"]\').click();');
            assert.equal(chosen.step, 'Step 6 of 12');
            assert.deepEqual([chosen.motion, chosen.moving], ['none', 0], 'a row chosen in the Trace');
            // Undo shows the step before: no operation plays backwards.
            await press(page, 'last');
            const undone = await operate(page, 'undo');
            assert.equal(undone.step, 'Step 11 of 11');
            assert.deepEqual([undone.motion, undone.moving], ['none', 0], 'Undo');
        });
    });

    test('a new step cuts the motion of the one before short', async () => {
        await harness.use(origin, { fragment: link }, async ({ page }) => {
            await press(page, 'first');
            const seen = await after(page, `
                document.getElementById('forward').click();
                document.getElementById('forward').click();`);
            assert.equal(seen.motion, 'advance');
            assert.equal(seen.tokens, 1, 'one value travels: the first step\'s motion has ended');
            const drawing = await page.evaluate(() => document.querySelectorAll('.motion > *').length);
            assert.ok(drawing <= 1, 'nothing of the first step\'s motion is left');
        });
    });

    test('at the fastest pace the motion fits in a step and the play ends right', async () => {
        const many = `#capacity=3&ops=${Array.from({ length: 40 }, (_, index) => (index % 3 === 2 ? 'get' : `put+${index}`)).join(',')}`;
        await harness.use(origin, { fragment: many }, async ({ page, ui }) => {
            const expected = await ui.caption.textContent();
            await ui.pace.selectOption('60');
            await ui.first.click();
            await page.evaluate(() => {
                window.motionSeen = { longest: 0, tokens: 0, moved: 0 };
                const look = () => {
                    const running = document.getAnimations();
                    for (const animation of running) {
                        window.motionSeen.longest = Math.max(window.motionSeen.longest, /** @type {number} */ (animation.effect.getComputedTiming().duration));
                    }
                    window.motionSeen.moved += running.length > 0 ? 1 : 0;
                    window.motionSeen.tokens = Math.max(window.motionSeen.tokens, document.querySelectorAll('.token').length);
                    window.motionSeen.frame = requestAnimationFrame(look);
                };
                look();
            });
            await ui.play.click();
            await page.waitForFunction(() => document.getElementById('play').textContent === 'Play', null, { timeout: 20000 });
            const seen = await page.evaluate(() => {
                cancelAnimationFrame(window.motionSeen.frame);
                return window.motionSeen;
            });
            assert.equal(await ui.stepCount.textContent(), 'Step 40 of 40');
            assert.equal(await ui.caption.textContent(), expected);
            assert.ok(seen.moved > 0, 'the steps moved');
            assert.ok(seen.longest > 0 && seen.longest <= 48, `a step's motion took ${seen.longest} ms at 60 ms a step`);
            assert.ok(seen.tokens <= 1, 'never two values on their way at once');
        });
    });

    test('with reduced motion nothing moves', async () => {
        await harness.use(origin, { fragment: '#capacity=3', reducedMotion: 'reduce' }, async ({ page }) => {
            for (const [words] of steps) {
                const seen = await operate(page, words);
                assert.deepEqual([seen.motion, seen.moving, seen.tokens], ['none', 0, 0], words);
            }
            await press(page, 'first');
            for (const [words] of steps) {
                const seen = await press(page, 'forward');
                assert.deepEqual([seen.motion, seen.moving, seen.tokens], ['none', 0, 0], `Forward to ${words}`);
            }
            assert.equal(await page.evaluate(() => document.getAnimations().length), 0);
        });
    });

    test('in a ring of one slot a get that wraps turns first a whole turn', async () => {
        await harness.use(origin, { fragment: '#capacity=1&ops=put+1' }, async ({ page }) => {
            assert.equal((await operate(page, 'get')).motion, 'wrap');
            await holdAt(page, 0.5);
            assert.deepEqual((await hands(page)).first, { turn: 180, scale: 1 });
        });
    });

    test('mid-motion, a wrap turns the hand across the top and a restart draws both hands back to slot 0', async () => {
        const viewport = { width: 1280, height: 800 };
        // Capacity 4, last at the final slot: put 5 wraps it to slot 0.
        await harness.use(origin, { fragment: '#capacity=4&ops=put+1,put+2,put+3,put+4,get', viewport }, async ({ page }) => {
            assert.equal((await operate(page, 'put 5')).motion, 'wrap');
            await holdAt(page, 0.5);
            const { first, last } = await hands(page);
            assert.deepEqual(first, { turn: 90, scale: 1 }, 'first stays at slot 1');
            assert.ok(last.turn > 270 && last.turn < 360 && last.scale === 1, `last is between slot 3 and slot 0: ${JSON.stringify(last)}`);
            assert.equal(await page.locator('.wrap-trail').count(), 1);
            assert.equal(await page.locator('.motion-note').count(), 0);
            await page.locator('#ring').screenshot({ path: screenshotPath(`motion-wrap-${origin}.png`) });
        });
        // Drained with first at slot 3 and last at slot 2: put 9 restarts at slot 0.
        await harness.use(origin, { fragment: '#capacity=4&ops=put+1,put+2,put+3,get,get,get', viewport }, async ({ page }) => {
            assert.equal((await operate(page, 'put 9')).motion, 'restart');
            await holdAt(page, 0.3);
            const shrinking = await hands(page);
            assert.deepEqual(shrinking.first.turn, 270, 'first shrinks where it was, slot 3');
            assert.deepEqual(shrinking.last.turn, 180, 'last shrinks where it was, slot 2');
            assert.ok(shrinking.first.scale < 0.8 && shrinking.last.scale < 0.8, `both hands shrink: ${JSON.stringify(shrinking)}`);
            assert.equal(await page.locator('.motion-note').textContent(), 'reset to slot 0');
            assert.equal(await page.locator('.wrap-trail').count(), 0);
            await page.locator('#ring').screenshot({ path: screenshotPath(`motion-restart-${origin}.png`) });
            await holdAt(page, 0.75);
            const growing = await hands(page);
            assert.equal(growing.first.turn, 0);
            assert.equal(growing.last.turn, 0);
            assert.ok(growing.first.scale < 1 && growing.first.scale === growing.last.scale, `together at slot 0: ${JSON.stringify(growing)}`);
            await page.locator('#ring').screenshot({ path: screenshotPath(`motion-restart-late-${origin}.png`) });
            await page.addScriptTag({ content: axeSource });
            const found = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
            assert.deepEqual(found.violations.map(({ id }) => id), [], 'no axe violation mid-motion');
            // Ended, the drawing is the row's, and the note stays until the next step.
            await page.evaluate(() => document.getAnimations().forEach((animation) => animation.finish()));
            assert.deepEqual(await hands(page), { first: { turn: 0, scale: 1 }, last: { turn: 0, scale: 1 } });
            assert.equal(await page.locator('.token').count(), 0);
            assert.equal(await page.locator('.motion-note').count(), 1);
            assert.equal((await operate(page, 'print')).motion, 'none');
            assert.equal(await page.locator('.motion-note').count(), 0);
        });
    });
});
