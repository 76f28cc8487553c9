// An axe-core scan finds no violation in the page's states (fresh, after
// operations, with a message, at capacity 64, at 375 px, in the projector view); the 64 values on
// the ring do not overlap; motion runs only when the system allows it; and
// the screenshots at 1280 and 375 px go to the build folder.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { forEachOrigin, intersect, screenshotPath, violations } from './support.mjs';

const wide = '#capacity=64&ops=' + Array.from({ length: 70 }, (_, index) => `put+${index * 30000019 - 1000000000}`).join(',') + ',get,get,get';

forEachOrigin('accessibility and drawing', (harness, origin) => {
    test('no axe violation, fresh, busy, with a message, and at 375 px', async () => {
        await harness.use(origin, { fragment: '#capacity=5&ops=put+1,put+2,get,print' }, async ({ page, ui }) => {
            assert.deepEqual(await violations(page), []);
            await ui.value.fill('not a number');
            await ui.put.click();
            assert.notEqual(await ui.alert.textContent(), '');
            assert.deepEqual(await violations(page), []);
            await page.setViewportSize({ width: 375, height: 800 });
            assert.deepEqual(await violations(page), []);
            // Nothing wider than the screen but what scrolls in its own box.
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 375);
            // The projector view, at a projector's size.
            await page.setViewportSize({ width: 960, height: 540 });
            await page.getByRole('button', { name: 'Projector view', exact: true }).click();
            assert.equal(await page.evaluate(() => document.body.classList.contains('projector')), true);
            assert.deepEqual(await violations(page), []);
        });
    });

    test('at capacity 64 no two numbers on the ring overlap', async () => {
        await harness.use(origin, { fragment: wide }, async ({ page }) => {
            // Each number's box as drawn (the values turned along their
            // radius), as its four corners on the screen.
            const shapes = await page.locator('.ring-drawing text.value, .ring-drawing text.index').evaluateAll((elements) =>
                elements.map((element) => {
                    const box = element.getBBox();
                    const matrix = element.getScreenCTM();
                    const corner = (x, y) => {
                        const point = new DOMPoint(x, y).matrixTransform(matrix);
                        return [point.x, point.y];
                    };
                    return {
                        text: element.textContent,
                        corners: [corner(box.x, box.y), corner(box.x + box.width, box.y),
                            corner(box.x + box.width, box.y + box.height), corner(box.x, box.y + box.height)],
                    };
                }));
            assert.equal(shapes.length, 128);
            const overlaps = [];
            for (let one = 0; one < shapes.length; ++one) {
                for (let other = one + 1; other < shapes.length; ++other) {
                    if (intersect(shapes[one].corners, shapes[other].corners)) {
                        overlaps.push(`${shapes[one].text} / ${shapes[other].text}`);
                    }
                }
            }
            assert.deepEqual(overlaps, []);
            assert.deepEqual(await violations(page), []);
        });
    });

    test('motion only when the system allows it', async () => {
        for (const reducedMotion of ['no-preference', 'reduce']) {
            await harness.use(origin, { reducedMotion }, async ({ page, ui }) => {
                await ui.value.fill('3');
                await ui.put.click();
                const moving = await page.evaluate(() => document.querySelectorAll('.token').length);
                assert.equal(moving > 0, reducedMotion === 'no-preference', reducedMotion);
            });
        }
    });

    test('screenshots at 1280 and 375 px', async () => {
        await harness.use(origin, {
            fragment: '#capacity=8&ops=put+10,put+20,put+30,put+40,put+50,get,get,put+60,print,put+70,put+80,put+90,put+100,put+110,get',
            reducedMotion: 'reduce',
        }, async ({ page }) => {
            await page.screenshot({ path: screenshotPath(`page-1280-${origin}.png`), fullPage: true });
            await page.setViewportSize({ width: 375, height: 812 });
            await page.screenshot({ path: screenshotPath(`page-375-${origin}.png`), fullPage: true });
        });
    });
});
