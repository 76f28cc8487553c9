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

    // With forced colours (a dark high-contrast theme) and with more
    // contrast asked for, every text of the ring stands out from what is
    // behind it (4.5:1), and the slots' outlines from the page (3:1): a
    // removed slot's dashed ring and a never-written slot's dot are drawn.
    const contrasts = [
        { name: 'forced colours, dark', media: { forcedColors: 'active', colorScheme: 'dark' } },
        { name: 'forced colours, light', media: { forcedColors: 'active', colorScheme: 'light' } },
        { name: 'more contrast', media: { contrast: 'more' } },
    ];
    for (const { name, media } of contrasts) {
        test(`the ring is readable with ${name}`, async () => {
            await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get' }, async ({ page }) => {
                await page.emulateMedia(media);
                const found = await page.evaluate(() => {
                    /** @param {string} color */
                    const rgb = (color) => {
                        const probe = document.createElement('canvas').getContext('2d');
                        if (!probe) throw new Error('no canvas');
                        probe.fillStyle = color;
                        probe.fillRect(0, 0, 1, 1);
                        return [...probe.getImageData(0, 0, 1, 1).data.slice(0, 3)];
                    };
                    /** @param {number[]} color */
                    const luminance = (color) => {
                        const [r, g, b] = color.map((channel) => {
                            const c = channel / 255;
                            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
                        });
                        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
                    };
                    /** @param {string} one @param {string} other */
                    const ratio = (one, other) => {
                        const [light, dark] = [luminance(rgb(one)), luminance(rgb(other))].sort((a, b) => b - a);
                        return (light + 0.05) / (dark + 0.05);
                    };
                    // What is behind the ring: the first ancestor with a background of its own.
                    let behind = document.querySelector('.ring-drawing');
                    while (behind && /^rgba\([^)]*,\s*0\)$/.test(getComputedStyle(behind).backgroundColor)) behind = behind.parentElement;
                    const page = getComputedStyle(behind ?? document.documentElement).backgroundColor;
                    const held = getComputedStyle(/** @type {Element} */ (document.querySelector('.slot.held'))).fill;
                    const texts = [...document.querySelectorAll('.ring-drawing text')]
                        .filter((text) => text.textContent?.trim() && getComputedStyle(text).visibility !== 'hidden')
                        .map((text) => {
                            // A held slot's value and a small ring's index are drawn on the slot.
                            const onHeld = text.matches('.index.small.on-held, .value.held:not(.radial)');
                            return { text: text.textContent, ratio: ratio(getComputedStyle(text).fill, onHeld ? held : page) };
                        });
                    const outline = (selector) => {
                        const style = getComputedStyle(/** @type {Element} */ (document.querySelector(selector)));
                        return { ratio: ratio(style.stroke, page), dashed: style.strokeDasharray !== 'none', width: parseFloat(style.strokeWidth) };
                    };
                    return { texts, removed: outline('.slot.removed'), never: outline('.slot.never-written'), held: ratio(held, page) };
                });
                assert.deepEqual(found.texts.filter((text) => text.ratio < 4.5), [], 'texts of the ring below 4.5:1');
                assert.ok(found.texts.length >= 8, `the ring's texts were found: ${found.texts.length}`);
                assert.ok(found.removed.ratio >= 3 && found.removed.dashed && found.removed.width > 0, `a removed slot's dashed outline: ${JSON.stringify(found.removed)}`);
                assert.ok(found.never.ratio >= 3 && found.never.width > 0, `a never-written slot's dot: ${JSON.stringify(found.never)}`);
                assert.ok(found.held >= 3, `a held slot against the page: ${found.held}`);
                await page.screenshot({ path: screenshotPath(`contrast-${name.replace(/[ ,]+/g, '-')}-${origin}.png`) });
            });
        });
    }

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
