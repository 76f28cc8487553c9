// The README's picture of the page, docs/page.png, is taken here: the page
// opened from file:// in a 1280 x 800 window (a laptop's), with reduced
// motion, at a fixed scenario, the whole page from top to bottom. The
// picture is written to QUEUE_SCREENSHOTS/page.png and compared with the
// committed one; the test fails, naming the command that copies the new
// picture into docs/, when the two differ by more than rendering does.
//
// The comparison decodes both pictures in Chromium itself (each drawn into
// a canvas), so it needs no package of its own. A pixel differs when one of
// its red, green and blue moves by more than 80 of 255; the pictures differ
// when more than 0.002 % of their pixels do (51 of the 1280 x 1995 the page
// measured when this was written), or when their sizes differ. Measured on
// the machine of the README's times, Debian 12's Chromium, counting pixels
// that differ:
// - two runs, and the page from file:// and from http://: 0, identical;
// - the same page rasterised by SwiftShader (--use-angle=swiftshader), a
//   rendering difference that moves 92000 pixels a little: 25, at the
//   edges of the ring's circles and the dashes of a removed slot (59 at a
//   tolerance of 64, 12 at 96): passes;
// - one word of four or five letters changed in the C++ panel ("return
//   okay", "when blank", "wrapping past"): 95 to 127, a line of it about
//   1100: fails; so does a ring of other values (91 in place of 90: 544,
//   in the ring, the Trace and the output) and any change of the page's
//   height (another scenario);
// - one character changed ("++count" for "--count", "eldest" for
//   "oldest"): 6 to 28, which passes: that is as small as what another
//   rasteriser changes, and not worth a new picture.
// The highlight of the lines that ran is 87 from the paper, so a highlight
// that moves is counted too.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { isAbsolute, join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { Harness, screenshotPath, setting } from './support.mjs';

// Eight slots after a get: the ring has wrapped (90 and 100 in slots 0 and
// 1, last behind first), a put was refused, a removed value waits in its
// slot, and a print's report is in the Trace and the output. The Why panel
// shows get's rule and the lines of get that ran.
const scenario = '#capacity=8&ops=put+10,put+20,put+30,put+40,put+50,get,get,put+60,print,put+70,put+80,put+90,put+100,put+110,get';
const viewport = { width: 1280, height: 800 };

// A pixel differs when a channel moves by more than this (of 255) ...
const channelTolerance = 80;
// ... and the pictures differ when more than this share of pixels does.
const shareTolerance = 0.00002;

// Takes the picture of `fragment` (the page from file://) as PNG bytes.
async function takePicture(harness, fragment = scenario) {
    let picture;
    await harness.use('file', { fragment, viewport, reducedMotion: 'reduce' }, async ({ page }) => {
        await page.evaluate(() => document.fonts.ready);
        picture = await page.screenshot({ fullPage: true, animations: 'disabled', caret: 'hide' });
    });
    return picture;
}

// Decodes two PNGs in a blank page and compares them pixel by pixel: their
// sizes, how many pixels differ by more than `tolerance` in some channel,
// the box round those pixels, and a PNG of the new picture, faded, with
// those pixels in red.
async function comparePictures(browser, committed, taken, tolerance = channelTolerance) {
    const page = await browser.newPage();
    try {
        return await page.evaluate(async ({ first, second, tolerance }) => {
            const decode = async (base64) => {
                const image = new Image();
                image.src = `data:image/png;base64,${base64}`;
                await image.decode();
                const canvas = document.createElement('canvas');
                canvas.width = image.naturalWidth;
                canvas.height = image.naturalHeight;
                const context = canvas.getContext('2d', { willReadFrequently: true });
                context.drawImage(image, 0, 0);
                return { canvas, context, width: canvas.width, height: canvas.height, data: context.getImageData(0, 0, canvas.width, canvas.height).data };
            };
            const [a, b] = await Promise.all([decode(first), decode(second)]);
            const sizes = { committed: [a.width, a.height], taken: [b.width, b.height] };
            if (a.width !== b.width || a.height !== b.height) return { sizes, sameSize: false };
            const marked = b.context.getImageData(0, 0, b.width, b.height);
            let differing = 0;
            const box = { left: Infinity, top: Infinity, right: -1, bottom: -1 };
            for (let index = 0; index < a.data.length; index += 4) {
                const difference = Math.max(
                    Math.abs(a.data[index] - b.data[index]),
                    Math.abs(a.data[index + 1] - b.data[index + 1]),
                    Math.abs(a.data[index + 2] - b.data[index + 2]),
                    Math.abs(a.data[index + 3] - b.data[index + 3]));
                if (difference > tolerance) {
                    ++differing;
                    const pixel = index / 4;
                    const [x, y] = [pixel % a.width, Math.floor(pixel / a.width)];
                    box.left = Math.min(box.left, x);
                    box.right = Math.max(box.right, x);
                    box.top = Math.min(box.top, y);
                    box.bottom = Math.max(box.bottom, y);
                    marked.data.set([255, 0, 0, 255], index);
                } else {
                    for (let channel = 0; channel < 3; ++channel) marked.data[index + channel] = 255 - (255 - marked.data[index + channel]) / 4;
                }
            }
            b.context.putImageData(marked, 0, 0);
            return {
                sizes,
                sameSize: true,
                differing,
                share: differing / (a.width * a.height),
                box,
                marked: b.canvas.toDataURL('image/png').replace(/^data:image\/png;base64,/, ''),
            };
        }, { first: committed.toString('base64'), second: taken.toString('base64'), tolerance });
    } finally {
        await page.close();
    }
}

const harness = new Harness();
before(() => harness.start());
after(() => harness.stop());

test('docs/page.png is the picture of the page as it is now', async () => {
    const source = setting('QUEUE_SOURCE');
    const takenPath = screenshotPath('page.png');
    const committedPath = join(source, 'docs', 'page.png');
    // Where the differences are shown, when there are any.
    const markedPath = screenshotPath('page-differences.png');
    rmSync(markedPath, { force: true });
    const taken = await takePicture(harness);
    writeFileSync(takenPath, taken);

    // The command that copies it into docs/, typed in the project's folder.
    const fromSource = relative(source, takenPath);
    const copy = `cp ${isAbsolute(fromSource) || fromSource.startsWith('..') ? takenPath : fromSource} docs/page.png`;
    const refresh = `To use the picture just taken as the README's, run in the project's folder:\n    ${copy}\nand look at it before you commit it.`;

    assert.ok(existsSync(committedPath), `docs/page.png is missing. ${refresh}`);
    const result = await comparePictures(harness.browser, readFileSync(committedPath), taken);
    assert.ok(result.sameSize, `docs/page.png is out of date: it is ${result.sizes.committed.join(' x ')} pixels, `
        + `the page now ${result.sizes.taken.join(' x ')}. ${refresh}`);
    if (result.share > shareTolerance) {
        writeFileSync(markedPath, Buffer.from(result.marked, 'base64'));
        const { left, top, right, bottom } = result.box;
        assert.fail(`docs/page.png is out of date: ${result.differing} of its pixels (${(100 * result.share).toFixed(4)} %, `
            + `more than ${(100 * shareTolerance).toFixed(4)} %) differ by more than ${channelTolerance} of 255 from the page's, `
            + `between x ${left} and ${right}, y ${top} and ${bottom} (in red in ${markedPath}). ${refresh}`);
    }
});
