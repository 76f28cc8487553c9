// The page in a classroom: the projector view on every screen (portrait
// and landscape: no sideways scrolling, nothing to scroll at 960 x 540 in any
// mode of any exercise the page offers, the verdict's lesson and the end's
// summary shown, a long summary scrolled in its own box, the large type a
// room can read, the ring's texts too at every capacity its exercises and
// its default queue have, and after the window changes), its keys from a
// field too; the ring in view beside or above a question and its verdict;
// a verdict that teaches from a wrong answer; the first screen's Start here;
// a zoomed ring without a gap under it. Screenshots of each are written.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { addressOf, assertInWindow, forEachOrigin, inWindow, runOperations, screenshotPath, violations } from './support.mjs';

const wrap = '#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4';

// The screens of a classroom: a phone and a tablet upright, a projector at
// 200 %, a large screen.
const screens = [
    { name: 'phone', width: 375, height: 800, scale: 1, landscape: false },
    { name: 'tablet', width: 768, height: 1024, scale: 1, landscape: false },
    { name: 'projector', width: 960, height: 540, scale: 2, landscape: true },
    { name: 'large', width: 1920, height: 1080, scale: 1, landscape: true },
];

// How the page lies in the window: whether it scrolls either way, the
// texts smaller than `least` pixels, or than `large` for those that must be
// large (those with their own words outside the ring, and every text the
// ring draws, at its rendered size: its font size times the drawing's
// scale), and the lesson and the summary when they do not show all they
// hold (and whether the rest scrolls in their own box).
async function layoutOf(page) {
    return page.evaluate(() => {
        // A text in a box clipped away is there for screen readers only.
        const clipped = (element) => {
            for (let around = element; around; around = around.parentElement) if (getComputedStyle(around).clip !== 'auto') return true;
            return false;
        };
        const shown = (element) => {
            const box = element.getBoundingClientRect();
            return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden' && !clipped(element);
        };
        const small = [];
        for (const element of document.querySelectorAll('body *')) {
            const ownText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim() !== '');
            if (!ownText || !shown(element)) continue;
            const drawn = element.closest('svg') !== null;
            let size = Number.parseFloat(getComputedStyle(element).fontSize);
            if (drawn) {
                const matrix = /** @type {SVGGraphicsElement} */ (element).getScreenCTM();
                size *= Math.hypot(matrix.a, matrix.b);
            }
            const large = element.closest('#ring-caption, #why, #prediction legend, #verdict caption') !== null;
            const name = drawn ? `ring text.${element.getAttribute('class')?.replaceAll(' ', '.')}` : `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}`;
            if (size < (large ? 24 : 20)) small.push(`${name} "${element.textContent.trim().slice(0, 30)}" ${size.toFixed(1)} px`);
        }
        // A box is cut when it scrolls what it holds, or lies partly outside
        // a box round it that scrolls.
        const whole = (element) => {
            const box = element.getBoundingClientRect();
            const inside = (frame) => box.top >= frame.top - 1 && box.bottom <= frame.bottom + 1 && box.left >= frame.left - 1 && box.right <= frame.right + 1;
            if (element.scrollHeight > element.clientHeight + 1) return false;
            for (let around = element.parentElement; around; around = around.parentElement) {
                if (getComputedStyle(around).overflow !== 'visible' && !inside(around.getBoundingClientRect())) return false;
            }
            return true;
        };
        // What a box cut holds is still there if it scrolls in its own box.
        const scrolls = (box) => [box, box.parentElement].some((each) => ['auto', 'scroll'].includes(getComputedStyle(each).overflowY)
            && each.scrollHeight > each.clientHeight);
        const cut = [...document.querySelectorAll('#verdict-lesson, #exercise-summary')]
            .filter((box) => box.checkVisibility() && !whole(box)).map((box) => `#${box.id}${scrolls(box) ? ' (scrolls in its box)' : ''}`);
        const root = document.documentElement;
        return { sideways: root.scrollWidth > innerWidth, scrolls: root.scrollHeight > innerHeight, small, cut };
    });
}

async function predictWrongly(page) {
    await page.getByRole('radio', { name: 'done', exact: true }).check();
    for (const [label, value] of [['Slot it writes', '3'], ['first after it', '1'], ['last after it', '3'], ['count after it', '3']]) {
        await page.getByLabel(label, { exact: true }).fill(value);
    }
    await page.getByRole('button', { name: 'Check', exact: true }).click();
}

// The fragments of the exercises the page offers, from its Exercises list.
async function exerciseLinks(page) {
    await page.waitForFunction(() => document.body.dataset.address === 'written');
    return (await page.locator('#exercise-list a').evaluateAll((all) => all.map((link) => new URL(link.href).hash)))
        .filter((hash) => hash.includes('practice='));
}

// Opens `fragment` as a link followed on the page, once the page has read it.
async function openFragment(page, fragment) {
    await page.evaluate((hash) => new Promise((resolve) => {
        window.addEventListener('hashchange', () => setTimeout(resolve), { once: true });
        location.hash = hash;
    }), fragment);
}

// Every question of the form answered: the outcome (when asked) as given,
// every number as `number`.
async function predictAll(page, outcome, number) {
    if (await page.locator('#predict-outcome-part').isVisible()) await page.check(`input[name="outcome"][value="${outcome}"]`);
    for (const field of await page.locator('.predict-part:not([hidden]) input[type="text"]').all()) await field.fill(number);
    await page.click('#check');
}

// The verdict's rows: each question as the form labels it, and the engine's answer.
const engineAnswers = (page) => page.locator('#verdict-body tr').evaluateAll((rows) =>
    rows.map((row) => [row.cells[0].textContent, row.cells[2].textContent]));

// The form answered with `answers`, as engineAnswers gave them.
async function predictAnswers(page, answers) {
    const outcome = await page.locator('#predict-outcome-part').getAttribute('aria-label');
    for (const [question, answer] of answers) {
        if (question === outcome) await page.getByRole('radio', { name: answer, exact: true }).check();
        else await page.getByLabel(question, { exact: true }).fill(answer);
    }
    await page.click('#check');
}

forEachOrigin('the page in a classroom', (harness, origin) => {
    for (const screen of screens) {
        test(`the projector view on a ${screen.name} (${screen.width} x ${screen.height}): no sideways scrolling, the ring large, the type large, in every mode`, async () => {
            const context = await harness.browser.newContext({ viewport: { width: screen.width, height: screen.height },
                deviceScaleFactor: screen.scale, reducedMotion: 'reduce' });
            try {
                const page = await context.newPage();
                await page.goto(`${harness.pageUrl(origin)}${wrap}`);
                await page.locator('body[data-ready="true"]').waitFor();
                await page.getByRole('button', { name: 'Projector view', exact: true }).click();
                /** @type {[string, () => Promise<void>][]} */
                const modes = [['question', async () => {}], ['verdict', () => predictWrongly(page)],
                    ['end', async () => {
                        await page.getByRole('button', { name: 'Next: put 4', exact: true }).click();
                        await page.getByRole('radio', { name: 'done', exact: true }).check();
                        for (const [label, value] of [['Slot it writes', '0'], ['first after it', '1'], ['last after it', '0'], ['count after it', '3']]) {
                            await page.getByLabel(label, { exact: true }).fill(value);
                        }
                        await page.getByRole('button', { name: 'Check', exact: true }).click();
                        assert.equal(await page.locator('#exercise-end').textContent(), 'Exercise done: 1 of 2 right.');
                    }]];
                for (const [mode, reach] of modes) {
                    await reach();
                    const layout = await layoutOf(page);
                    await page.screenshot({ path: screenshotPath(`classroom-projector-${screen.name}-${mode}-${origin}.png`) });
                    assert.equal(layout.sideways, false, `${mode}: the page scrolls sideways`);
                    if (screen.landscape) assert.equal(layout.scrolls, false, `${mode}: the view scrolls`);
                    assert.deepEqual(layout.small, [], `${mode}: texts too small for a room`);
                    // The verdict teaches its slips, and the end sums the exercise up, whole.
                    const shown = { question: [], verdict: ['#verdict-lesson'], end: ['#exercise-summary'] }[mode];
                    for (const selector of shown) assert.equal(await page.locator(selector).isVisible(), true, `${mode}: ${selector} is not shown`);
                    assert.deepEqual(layout.cut, [], `${mode}: boxes that do not show all they hold`);
                    if (screen.landscape) await assertInWindow(page, shown, mode);
                    const ring = await page.locator('#ring svg').boundingBox();
                    const side = Math.min(screen.width, screen.height);
                    assert.ok(ring && ring.width >= 0.6 * side, `${mode}: the ring is ${ring?.width} px wide`);
                    // Beside the ring the whole question or verdict; under it, upright, where they begin.
                    const beside = mode === 'question' ? '#prediction' : '#verdict';
                    const under = mode === 'question' ? '#prediction legend' : '#verdict caption, #exercise-end';
                    await assertInWindow(page, ['#ring svg', screen.landscape ? beside : under], mode);
                    assert.deepEqual(await violations(page), [], mode);
                }
            } finally {
                await context.close();
            }
        });
    }

    // Every exercise the page offers, on the short screen, in each language,
    // three times: answered wrongly throughout (the outcome said done, every
    // number 7, which no exercise's answer is: the most lessons a verdict
    // gives), then with one slip (count one too many, the rest the engine's
    // answers that the first verdicts gave), then rightly. Nothing scrolls
    // and the type is large every time; a lesson of one slip and the
    // summary after it are shown whole; the many lessons of a verdict wrong
    // throughout may scroll in their own box, and so may the summary under
    // them, but never the view.
    for (const locale of ['en-US', 'cs-CZ']) {
        test(`at 960 x 540 in ${locale} every exercise the page offers, answered wrongly, with a slip and rightly: nothing scrolls, the lesson and the summary shown, the type large`, async () => {
            const context = await harness.browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 2, reducedMotion: 'reduce', locale });
            try {
                const page = await context.newPage();
                await page.goto(harness.pageUrl(origin));
                await page.locator('body[data-ready="true"]').waitFor();
                const links = await exerciseLinks(page);
                assert.ok(links.length >= 8, `the page offers ${links.length} exercises`);
                const countLabel = await page.locator('label[for="predict-count"]').textContent();
                await page.click('#projector');
                const problems = [];
                const look = async (when, shown, whole) => {
                    const layout = await layoutOf(page);
                    if (layout.sideways || layout.scrolls) problems.push(`${when}: the view scrolls`);
                    for (const found of layout.small) problems.push(`${when}: ${found}`);
                    for (const box of layout.cut) if (whole || !box.endsWith('(scrolls in its box)')) problems.push(`${when}: ${box} cut`);
                    for (const selector of ['#ring svg', ...shown]) {
                        if (!await inWindow(page, selector)) problems.push(`${when}: ${selector} is not in the window`);
                    }
                };
                for (const [index, link] of links.entries()) {
                    const name = `exercise ${index + 1} (${/practice=([^&]*)/.exec(link)[1].replaceAll('+', ' ')})`;
                    /** @type {[string, string][][]} */
                    const rightAnswers = [];
                    for (const pass of ['wrongly', 'with a slip', 'rightly']) {
                        // From another queue first, since the address may be the link still.
                        await openFragment(page, '#capacity=2');
                        await openFragment(page, link);
                        await page.locator('#prediction:not([hidden])').waitFor();
                        assert.equal(await page.locator('body.projector').count(), 1, 'the projector view kept');
                        for (let question = 0; ; ++question) {
                            const when = `${name} ${pass}, question ${question + 1}`;
                            await look(`${when} asked`, ['#prediction'], true);
                            if (pass === 'wrongly') {
                                await predictAll(page, 'done', '7');
                                rightAnswers.push(await engineAnswers(page));
                            } else {
                                const slip = pass === 'with a slip' ? countLabel : '';
                                await predictAnswers(page, rightAnswers[question].map(([asked, answer]) => [asked, asked === slip ? String(Number(answer) + 1) : answer]));
                            }
                            const next = await page.locator('#next-prediction').isVisible();
                            const mode = next ? 'verdict' : 'end';
                            const shown = ['#verdict', ...(pass === 'rightly' ? [] : ['#verdict-lesson li']), ...(next ? [] : ['#exercise-summary tbody tr'])];
                            await look(`${when}: the ${mode}`, shown, pass !== 'wrongly');
                            if (pass !== 'rightly' || !next) {
                                await page.screenshot({ path: screenshotPath(`classroom-exercise-${locale}-${index + 1}-${pass.replaceAll(' ', '-')}-${question + 1}-${mode}-${origin}.png`) });
                            }
                            if (!next) break;
                            await page.click('#next-prediction');
                        }
                        assert.equal(await page.locator('#exercise-summary tbody tr').count(), rightAnswers.length, name);
                    }
                }
                assert.deepEqual(problems, []);
            } finally {
                await context.close();
            }
        });
    }

    test('at 960 x 540 a teacher\'s exercise of ten questions ends with its summary scrolled in its own box, the view still', async () => {
        const practice = 'put+1,put+2,put+3,put+4,put+5,get,get,get,get,get';
        const context = await harness.browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 2, reducedMotion: 'reduce' });
        try {
            const page = await context.newPage();
            await page.goto(`${harness.pageUrl(origin)}#capacity=4&practice=${practice}&title=Ten`);
            await page.locator('body[data-ready="true"]').waitFor();
            await page.click('#projector');
            // The class votes, and the teacher reveals each answer.
            await page.getByRole('button', { name: 'Class vote', exact: true }).click();
            for (let question = 1; question < 10; ++question) {
                await page.getByRole('button', { name: 'Reveal', exact: true }).click();
                await page.locator('#next-prediction').click();
            }
            await page.getByRole('button', { name: 'Reveal', exact: true }).click();
            const layout = await layoutOf(page);
            await page.screenshot({ path: screenshotPath(`classroom-projector-ten-questions-end-${origin}.png`) });
            assert.equal(await page.locator('#exercise-summary tbody tr').count(), 10);
            assert.equal(layout.scrolls || layout.sideways, false, 'the view scrolls');
            assert.deepEqual(layout.cut, ['#exercise-summary (scrolls in its box)']);
            await assertInWindow(page, ['#ring svg', '#exercise-end', '#exercise-summary tbody tr'], 'at the end');
            // Its box is reached by the keyboard, and scrolls to the last question (End steps the ring).
            const box = page.getByRole('region', { name: await page.locator('#exercise-summary caption').textContent(), exact: true });
            await box.focus();
            for (let press = 0; press < 10; ++press) await page.keyboard.press('PageDown');
            // (The browser scrolls smoothly.)
            await page.waitForFunction(() => {
                const scrolled = document.activeElement;
                return scrolled !== null && scrolled.scrollTop > 0 && scrolled.scrollTop + scrolled.clientHeight >= scrolled.scrollHeight - 1;
            });
            await assertInWindow(page, ['#exercise-summary tbody tr:last-child'], 'scrolled to its end');
            assert.deepEqual(await violations(page), []);
            assert.deepEqual(layout.small, []);
        } finally {
            await context.close();
        }
    });

    // Every text the ring draws, at its rendered size, on every screen: the
    // rings of the page's exercises (capacities 1 to 5, each at its first
    // question) and the default queue of 10, fresh and after puts and gets.
    // A ring of 64 slots cannot hold 64 numbers and 64 values of 20 px round
    // it: there, and only there, the slots' own numbers and values may be
    // smaller, as large as their room allows (the numbers inside their
    // slots, the values in the angle between two slots); the count and
    // the hands' names are 20 px still.
    for (const screen of screens) {
        test(`the ring's texts in the projector view on a ${screen.name} (${screen.width} x ${screen.height}): 20 px at every capacity the page's exercises and its default queue have, and at 64 slots all but the slots' own`, async () => {
            const context = await harness.browser.newContext({ viewport: { width: screen.width, height: screen.height },
                deviceScaleFactor: screen.scale, reducedMotion: 'reduce' });
            try {
                const page = await context.newPage();
                await page.goto(harness.pageUrl(origin));
                await page.locator('body[data-ready="true"]').waitFor();
                const links = await exerciseLinks(page);
                await page.click('#projector');
                const small = [];
                const ringTexts = async (when) => {
                    for (const found of (await layoutOf(page)).small) small.push(`${when}: ${found}`);
                };
                await ringTexts('the default queue, fresh');
                await runOperations(page, ['put', '10', 'put', '20', 'put', '30', 'get', 'put', '40']);
                await ringTexts('the default queue after puts and a get');
                const capacities = new Set();
                for (const link of links) {
                    await openFragment(page, link);
                    capacities.add(Number(/capacity=(\d+)/.exec(link)[1]));
                    await ringTexts(`the exercise ${link.split('&title=')[0]}`);
                }
                assert.deepEqual([...capacities].sort(), [1, 3, 4, 5], 'the exercises\' capacities');
                assert.deepEqual(small, []);
                await openFragment(page, `#capacity=64&ops=${Array.from({ length: 70 }, (_, index) => `put+${index}`).join(',')},get,get`);
                const found = await page.evaluate(() => {
                    /** @param {SVGGraphicsElement} shape */
                    const scale = (shape) => Math.hypot(shape.getScreenCTM().a, shape.getScreenCTM().b);
                    /** @param {SVGGraphicsElement} text */
                    const sizeOf = (text) => Number.parseFloat(getComputedStyle(text).fontSize) * scale(text);
                    const problems = [];
                    /** @param {string} selector */
                    const drawn = (selector) => [.../** @type {NodeListOf<SVGGraphicsElement>} */ (document.querySelectorAll(selector))];
                    const values = drawn('#ring text.value');
                    values.forEach((value, slot) => {
                        const here = value.getScreenCTM();
                        const next = values[(slot + 1) % values.length].getScreenCTM();
                        const room = Math.min(20, 0.75 * Math.hypot(next.e - here.e, next.f - here.f));
                        if (sizeOf(value) < room) problems.push(`the value of slot ${slot} is ${sizeOf(value).toFixed(1)} px with room for ${room.toFixed(1)}`);
                    });
                    const slots = drawn('#ring circle.slot');
                    for (const number of drawn('#ring text.index')) {
                        const slot = slots[Number(number.textContent)];
                        const room = Math.min(20, 0.7 * Number(slot.getAttribute('r')) * scale(slot));
                        if (sizeOf(number) < room) problems.push(`the number of slot ${number.textContent} is ${sizeOf(number).toFixed(1)} px with room for ${room.toFixed(1)}`);
                    }
                    return problems;
                });
                const others = (await layoutOf(page)).small.filter((text) => !/^ring text\.(value|index)\b/.test(text));
                assert.deepEqual([...found, ...others], [], 'at 64 slots');
                await page.screenshot({ path: screenshotPath(`classroom-projector-${screen.name}-64-${origin}.png`) });
            } finally {
                await context.close();
            }
        });
    }

    test('the ring\'s texts stay 20 px when the window turns or changes its size in the projector view', async () => {
        await harness.use(origin, { fragment: '#capacity=10&ops=put+10,put+20,get', viewport: { width: 1280, height: 720 }, reducedMotion: 'reduce' }, async ({ page }) => {
            await page.click('#projector');
            // Each a smaller ring than the one before, but the last.
            for (const viewport of [{ width: 960, height: 540 }, { width: 375, height: 800 }, { width: 540, height: 960 }]) {
                await page.setViewportSize(viewport);
                // The window's resize is handled before the next frame is drawn.
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
                assert.deepEqual((await layoutOf(page)).small, [], `at ${viewport.width} x ${viewport.height}`);
            }
        });
    });

    test('the projector view\'s keys work from a field too: Esc leaves it, Page Up and Page Down step, and the page says so', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get' }, async ({ page, ui }) => {
            await page.keyboard.press('p');
            assert.equal(await page.locator('body.projector').count(), 1);
            assert.match(await page.locator('#projector-keys').textContent(), /^P or Esc leaves it \(in a field, Esc\)\. Page Down: next; Page Up: back; B: blank screen\.$/);
            await ui.value.focus();
            await page.keyboard.press('PageUp');
            assert.equal(await ui.stepCount.textContent(), 'Step 2 of 3');
            await page.keyboard.press('PageDown');
            assert.equal(await ui.stepCount.textContent(), 'Step 3 of 3');
            // The field keeps its letters: P is typed, not the view switched.
            await page.keyboard.type('p');
            assert.equal(await ui.value.inputValue(), 'p');
            assert.equal(await page.locator('body.projector').count(), 1);
            await page.keyboard.press('Escape');
            assert.equal(await page.locator('body.projector').count(), 0);
        });
    });

    test('a presenter\'s clicker drives a class vote: Page Down reveals and asks the next, Page Up shows the verdict again, B blanks the screen', async () => {
        await harness.use(origin, { fragment: `${wrap}&view=projector&vote=on`, viewport: { width: 960, height: 540 }, reducedMotion: 'reduce' }, async ({ page }) => {
            const legend = page.locator('#prediction legend');
            const caption = page.locator('#verdict caption');
            await legend.waitFor();
            assert.match(await legend.textContent(), /put 3/);
            await page.keyboard.press('PageDown');
            await caption.waitFor();
            assert.match(await caption.textContent(), /put 3/);
            await page.keyboard.press('ArrowRight');
            assert.match(await legend.textContent(), /put 4/);
            assert.equal(await caption.isVisible(), false);
            await page.keyboard.press('PageUp');
            assert.match(await caption.textContent(), /put 3/);
            assert.match(await addressOf(page), /predicted=\./);
            await page.keyboard.press('b');
            assert.equal(await page.locator('body.blank').count(), 1);
            assert.equal(await page.locator('#ring svg').isVisible(), false, 'the ring is hidden');
            assert.match(await page.locator('#status').textContent(), /The screen is blank for the class/);
            await page.screenshot({ path: screenshotPath(`classroom-blank-${origin}.png`) });
            await page.keyboard.press('.');
            assert.equal(await page.locator('#ring svg').isVisible(), true, 'the ring is shown again');
            await page.screenshot({ path: screenshotPath(`classroom-clicker-${origin}.png`) });
        });
    });

    test('the projector view shows the line of code that decided a wrong answer, with its values; at 960 x 540 on asking (C)', async () => {
        for (const viewport of [{ width: 1920, height: 1080 }, { width: 1280, height: 720 }, { width: 960, height: 540 }]) {
            await harness.use(origin, { fragment: `${wrap}&view=projector`, viewport, reducedMotion: 'reduce' }, async ({ page }) => {
                await predictWrongly(page);
                const code = page.locator('#verdict-lesson .lesson-code').first();
                const toggle = page.locator('#code-toggle');
                const short = viewport.height < 600;
                assert.equal(await toggle.isVisible(), short, `${viewport.height}: the button for the lines`);
                if (short) {
                    assert.equal(await code.isVisible(), false, 'the lines wait to be asked for');
                    await page.keyboard.press('c');
                    assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
                    assert.equal(await toggle.textContent(), 'Hide the lines of code (C)');
                }
                assert.equal(await code.isVisible(), true, `${viewport.height}: the line that decided`);
                assert.match(await code.textContent(), /last = \(last == capacity - 1\) \? 0 : last \+ 1;.*last = \(1 == 3 - 1\) \? 0 : 1 \+ 1 gives 2/);
                const layout = await layoutOf(page);
                assert.equal(layout.scrolls || layout.sideways, false, `${viewport.height}: the view scrolls`);
                assert.deepEqual(layout.small, [], `${viewport.height}: texts too small for a room`);
                await page.screenshot({ path: screenshotPath(`classroom-projector-code-${viewport.width}-${origin}.png`) });
                if (short) {
                    await toggle.click();
                    assert.equal(await code.isVisible(), false, 'the lines put away again');
                }
            });
        }
    });

    for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 800 }]) {
        test(`at ${viewport.width} x ${viewport.height} the ring stays in view with the question and with the verdict, opened from the Exercises list`, async () => {
            await harness.use(origin, { viewport, reducedMotion: 'reduce' }, async ({ page }) => {
                await page.getByText('Exercises', { exact: true }).click();
                await page.locator('#exercise-list').getByRole('link', { name: /^The wrap/ }).click();
                await page.waitForFunction(() => document.querySelector('#prediction legend')?.textContent?.includes('what will put 3 do?'));
                await assertInWindow(page, ['#ring svg', '#prediction legend'], 'with the question');
                await page.screenshot({ path: screenshotPath(`classroom-question-${viewport.width}-${origin}.png`) });
                await predictWrongly(page);
                await assertInWindow(page, ['#ring svg', '#verdict caption'], 'with the verdict');
                if (viewport.width === 1280) await assertInWindow(page, ['#verdict-lesson', '#trace .selected .trace-ends'], 'with the verdict');
                await page.screenshot({ path: screenshotPath(`classroom-verdict-${viewport.width}-${origin}.png`) });
            });
        });
    }

    test('a wrong answer is taught inside the verdict: the slip, the line that decided it with its values, and the score counts answers', async () => {
        await harness.use(origin, { fragment: wrap, reducedMotion: 'reduce' }, async ({ page }) => {
            await predictWrongly(page);
            const lessons = await page.locator('#verdict-lesson li').allTextContents();
            // Slot and last share their slip and their line; count has its own.
            assert.equal(lessons.length, 2);
            assert.match(lessons[0], /^Slot it writes, last after it The value goes to the slot after last, and last moves there\./);
            assert.match(lessons[0], /last = \(1 == 3 - 1\) \? 0 : 1 \+ 1 gives 2/);
            assert.match(lessons[1], /^count after it A put that is done adds one to count\./);
            assert.match(lessons[1], /count = 1 \+ 1 gives 2/);
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 2 of 5 answers right; 0 of 1 prediction wholly right');
            // The wrap: the slip says the ring wraps, and the line gives 0.
            await page.getByRole('button', { name: 'Next: put 4', exact: true }).click();
            await page.getByRole('radio', { name: 'done', exact: true }).check();
            for (const [label, value] of [['Slot it writes', '3'], ['first after it', '1'], ['last after it', '3'], ['count after it', '3']]) {
                await page.getByLabel(label, { exact: true }).fill(value);
            }
            await page.getByRole('button', { name: 'Check', exact: true }).click();
            assert.match(await page.locator('#verdict-lesson li').first().textContent(), /the ring wraps: the slot after it is slot 0.*last = \(2 == 3 - 1\) \? 0 : 2 \+ 1 gives 0/);
            assert.deepEqual(await violations(page), []);
        });
    });

    test('print\'s wrong counts are marked on the ring, and a word that is not a number, or too long a number, is named', async () => {
        await harness.use(origin, { fragment: '#capacity=5&ops=put+1,put+2,put+3,get&practice=print', reducedMotion: 'reduce' }, async ({ page }) => {
            await page.getByLabel('Slots drawn removed, in brackets', { exact: true }).fill('zero');
            await page.getByLabel('count after it', { exact: true }).fill('3');
            await page.getByRole('button', { name: 'Check', exact: true }).click();
            assert.equal(await page.locator('#prediction-problem').textContent(), '“zero” is not a whole number: for “Slots drawn removed, in brackets” type digits, such as 0 or -1.');
            // A number longer than the address can keep exactly is named too.
            await page.getByLabel('Slots drawn removed, in brackets', { exact: true }).fill('1234567890123456');
            await page.getByRole('button', { name: 'Check', exact: true }).click();
            assert.equal(await page.locator('#prediction-problem').textContent(),
                '“1234567890123456” has more digits than any answer here: for “Slots drawn removed, in brackets” type at most 15.');
            await page.getByLabel('Slots drawn removed, in brackets', { exact: true }).fill('0');
            await page.getByLabel('Slots never written, drawn as dots', { exact: true }).fill('2');
            await page.getByRole('button', { name: 'Check', exact: true }).click();
            // count (3, the engine 2) and removed (0, the engine 1) are wrong: the held and the removed slots are marked.
            assert.deepEqual(await page.locator('.ring-drawing .slot.counted').evaluateAll((slots) => slots.map((slot) => slot.getAttribute('class').split(' ')[1])),
                ['removed', 'held', 'held']);
            await page.screenshot({ path: screenshotPath(`classroom-print-verdict-${origin}.png`) });
        });
    });

    test('the first screen says what a circular queue is, and Start here opens the first exercise', async () => {
        await harness.use(origin, { viewport: { width: 1280, height: 800 } }, async ({ page }) => {
            assert.match(await page.locator('.page-header .intro').textContent(), /^A circular queue keeps its elements in one fixed array used as a ring/);
            await assertInWindow(page, ['#start-here', '.meanings summary'], 'on the first screen');
            await page.locator('.meanings summary').click();
            assert.match(await page.locator('.meanings').textContent(), /count: how many elements the queue holds/);
            await page.screenshot({ path: screenshotPath(`classroom-first-screen-${origin}.png`) });
            await page.locator('#start-here').click();
            await page.waitForFunction(() => document.querySelector('#prediction legend')?.textContent?.includes('1 of 3: what will put 5 do?'));
        });
    });

    test('a reload in the projector view, in the middle of an exercise, keeps the view, the question, the verdict and the score', async () => {
        const context = await harness.browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 2, reducedMotion: 'reduce' });
        try {
            const page = await context.newPage();
            await page.goto(`${harness.pageUrl(origin)}${wrap}`);
            await page.locator('body[data-ready="true"]').waitFor();
            await page.getByRole('button', { name: 'Projector view', exact: true }).click();
            await predictWrongly(page);
            const before = { score: await page.locator('#practice-score').textContent(), verdict: await page.locator('#verdict caption').textContent() };
            const address = await addressOf(page);
            assert.match(address, /&predicted=done\.3\.1\.3\.3&view=projector&lang=en$/);
            await page.reload();
            await page.locator('body[data-ready="true"]').waitFor();
            assert.equal(await page.locator('body.projector').count(), 1, 'the projector view');
            assert.deepEqual({ score: await page.locator('#practice-score').textContent(), verdict: await page.locator('#verdict caption').textContent() }, before);
            assert.equal(await addressOf(page), address, 'the address as it was');
            await page.screenshot({ path: screenshotPath(`classroom-projector-reloaded-${origin}.png`) });
            await page.getByRole('button', { name: 'Next: put 4', exact: true }).click();
            assert.match(await page.locator('#prediction legend').textContent(), /2 of 2: what will put 4 do\?/);
            // Leaving the view leaves the address without it, so that a reload keeps that too.
            await page.keyboard.press('Escape');
            assert.doesNotMatch(await addressOf(page), /view=/);
            await page.reload();
            await page.locator('body[data-ready="true"]').waitFor();
            assert.equal(await page.locator('body.projector').count(), 0, 'the page\'s own view');
        } finally {
            await context.close();
        }
    });

    test('a zoomed ring of 64 slots on a phone leaves no gap under its box', async () => {
        await harness.use(origin, { fragment: '#capacity=64&ops=put+1,put+2', viewport: { width: 375, height: 800 } }, async ({ page }) => {
            await page.getByRole('button', { name: 'Zoom the ring', exact: true }).click();
            const gap = await page.evaluate(() => document.getElementById('stepper').getBoundingClientRect().top - document.getElementById('ring').getBoundingClientRect().bottom);
            assert.ok(gap >= 0 && gap < 20, `a gap of ${gap} px under the zoomed ring`);
        });
    });
});
