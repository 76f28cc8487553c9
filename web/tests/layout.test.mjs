// The ring in view: at 1280 x 800 and 375 x 800 the ring and the controls
// are on the first screen, and after each operation the ring, the sentence
// that says why and the Trace's new row are inside the window; on a phone
// the Trace's first, last and count are seen without scrolling sideways;
// the projector view (button or key P) fills 960 x 540 with the ring, its
// rule and the steps; the zoom makes slot numbers of a 64-slot ring at
// least 11 px. Screenshots of each go to QUEUE_SCREENSHOTS.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { assertInWindow, forEachOrigin, runOperations, screenshotPath } from './support.mjs';

const screens = [{ width: 1280, height: 800 }, { width: 375, height: 800 }];
const scenario = '#capacity=8&ops=put+10,put+20,put+30,put+40,put+50,get,get,put+60,print,put+70,put+80,put+90';

forEachOrigin('the ring in view', (harness, origin) => {
    for (const viewport of screens) {
        test(`${viewport.width} x ${viewport.height}: ring, why and the new row after each operation`, async () => {
            await harness.use(origin, { fragment: scenario, viewport, reducedMotion: 'reduce' }, async ({ page, ui }) => {
                await assertInWindow(page, ['#ring svg', '#capacity', '#new-queue', '#value', '#put', '#get', '#print', '#undo', '#projector'], 'on opening');
                const operations = [['put', '100'], ['put', '110'], ['get'], ['print'], ['undo']];
                for (const words of operations) {
                    await runOperations(page, words);
                    const when = `after ${words.join(' ')}`;
                    await assertInWindow(page, ['#ring svg', '#why'], when);
                    // The row chosen is the newest, with its first, last and count in view.
                    const rows = await page.locator('#trace .trace-row').count();
                    assert.equal(await page.locator('#trace .trace-row').nth(rows - 1).getAttribute('aria-selected'), 'true', when);
                    await assertInWindow(page, ['#trace .trace-row.selected .trace-ends', '#trace .trace-row.selected .trace-name'], when);
                    const [, first, last, count] = (await page.locator('#trace .selected .trace-ends').textContent()).split(/\s+/);
                    assert.match(await ui.caption.textContent(), new RegExp(`first ${first}, last ${last}, count ${count} of`), when);
                }
                assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), viewport.width);
                await page.screenshot({ path: screenshotPath(`layout-${viewport.width}-${origin}.png`) });
            });
        });
    }

    test('on a phone, a 64-slot ring\'s first, last and count are seen and its slot numbers zoom to 11 px', async () => {
        const fragment = `#capacity=64&ops=${Array.from({ length: 70 }, (_, index) => `put+${index}`).join(',')},get,get`;
        await harness.use(origin, { fragment, viewport: { width: 375, height: 800 }, reducedMotion: 'reduce' }, async ({ page }) => {
            await assertInWindow(page, ['#trace .trace-row.selected .trace-ends', '#trace .trace-row.selected .trace-name'], 'at 64 slots');
            const numberSize = () => page.locator('.ring-drawing text.index').evaluateAll((elements) =>
                Math.min(...elements.map((element) => element.getBoundingClientRect().height)));
            // getBoundingClientRect of a digit's text is about its font size.
            assert.ok(await numberSize() < 11, 'unzoomed, the numbers are small (else this test checks nothing)');
            const zoom = page.getByRole('button', { name: 'Zoom the ring', exact: true });
            await zoom.click();
            assert.equal(await zoom.getAttribute('aria-pressed'), 'true');
            assert.ok(await numberSize() >= 11, `zoomed, slot numbers are ${await numberSize()} px`);
            await assertInWindow(page, ['#ring'], 'zoomed');
            await page.screenshot({ path: screenshotPath(`layout-375-zoomed-${origin}.png`) });
            await zoom.click();
            assert.ok(await numberSize() < 11);
        });
    });

    test('printed, the page is the queue shown: the ring, the Trace and Program output whole, Why it happened, and none of its controls', async () => {
        const fragment = '#capacity=8&ops=put+10,put+20,put+30,get,print';
        await harness.use(origin, { fragment, viewport: { width: 1280, height: 800 }, reducedMotion: 'reduce' }, async ({ page }) => {
            await page.emulateMedia({ media: 'print' });
            assert.equal(await page.locator('button:visible, input:visible, select:visible').count(), 0, 'a control printed');
            for (const shown of ['#ring svg', '#ring-caption', '#trace', '#output', '.why']) assert.equal(await page.locator(shown).isVisible(), true, `${shown} printed`);
            // The Trace and Program output whole: nothing of them scrolled away.
            for (const box of ['#trace', '#output']) {
                assert.equal(await page.locator(box).evaluate((element) => element.scrollHeight <= element.clientHeight + 1), true, `${box} whole`);
            }
            await page.screenshot({ path: screenshotPath(`layout-printed-${origin}.png`), fullPage: true });
            const pages = (await page.pdf({ format: 'A4' })).toString('latin1').match(/\/Type\s*\/Page[^s]/g)?.length;
            assert.ok(pages !== undefined && pages <= 3, `${pages} A4 pages`);
        });
    });

    test('the projector view at 960 x 540, by its button and by the key P', async () => {
        const viewport = { width: 960, height: 540 };
        // A projector at 200 %: the page laid out for 960 x 540 CSS pixels.
        const context = await harness.browser.newContext({ viewport, deviceScaleFactor: 2, reducedMotion: 'reduce' });
        try {
            const page = await context.newPage();
            await page.goto(`${harness.pageUrl(origin)}${scenario}`);
            await page.locator('body[data-ready="true"]').waitFor();
            const button = page.getByRole('button', { name: 'Projector view', exact: true });
            const ringHeight = () => page.locator('#ring svg').evaluate((svg) => svg.getBoundingClientRect().height);
            const ordinaryHeight = await ringHeight();
            await page.keyboard.press('p');
            assert.equal(await button.getAttribute('aria-pressed'), 'true');
            await assertInWindow(page, ['#ring svg', '#ring-caption', '#why', '#projector'], 'in the projector view');
            assert.ok(await ringHeight() >= 450, 'a large ring');
            assert.ok(await ringHeight() > 1.3 * ordinaryHeight, 'larger than in the ordinary view');
            assert.equal(await page.locator('#trace').isVisible(), false);
            await page.screenshot({ path: screenshotPath(`projector-960x540@2-${origin}.png`) });
            await page.keyboard.press('Escape');
            assert.equal(await button.getAttribute('aria-pressed'), 'false');
            await button.click();
            assert.equal(await button.getAttribute('aria-pressed'), 'true');
            // A P typed into Value is text, not the switch.
            await button.click();
            await page.getByLabel('Value', { exact: true }).focus();
            await page.keyboard.press('p');
            assert.equal(await button.getAttribute('aria-pressed'), 'false');
            assert.equal(await page.getByLabel('Value', { exact: true }).inputValue(), 'p');
        } finally {
            await context.close();
        }
    });
});
