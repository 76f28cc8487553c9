// Practice: a prediction made from the native queue-trace's row is marked
// right in every part, for random scenarios on capacities 1 to 6, so the
// page's expected answers are queue-trace's; a prediction off by one is
// marked wrong there and only there, and the score counts both. The eight
// exercises run to their end and together fire every rule, list removed
// and never-written slots and use capacity 1; Copy as exercise makes a
// link that opens at the step in view; a bad word in an exercise's link
// loads nothing. In the projector view an exercise is predicted with the
// ring in view. axe finds nothing in practice, and screenshots are taken.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { assertInWindow, forEachOrigin, nativeTrace, randomSource, screenshotPath, setting, violations } from './support.mjs';

// One row of queue-trace's output as the questions practice asks of it.
function answersOf(line) {
    const label = line.slice(0, line.indexOf('[')).trim();
    const cells = line.slice(line.indexOf('[') + 1, line.lastIndexOf(']')).split('|').map((cell) => cell.trim());
    const [first, last, count] = line.slice(line.lastIndexOf(']') + 1).trim().split(/\s+/).map(Number);
    const done = !label.endsWith('refused');
    const answers = { first, last, count, outcome: done ? 'done' : 'refused' };
    if (label.startsWith('put') && done) answers.slot = last;
    if (label.startsWith('get ->')) answers.value = Number(label.split(' ')[2]);
    if (label === 'print') {
        return { count, removed: cells.filter((cell) => cell.startsWith('(')).length, never: cells.filter((cell) => cell === '.').length };
    }
    return answers;
}

// The rows of queue-trace for a capacity and operations ("put 5", "get"),
// the fresh queue's first.
function nativeRows(capacity, operations) {
    const words = [String(capacity), ...operations.flatMap((operation) => operation.split(' '))];
    // print's report lines (indented) are not rows.
    return nativeTrace(words).stdout.split('\n').slice(1).filter((line) => line !== '' && !line.startsWith(' '));
}

const fields = {
    slot: 'Slot it writes', value: 'Value it returns', first: 'first after it', last: 'last after it', count: 'count after it',
    removed: 'Slots drawn removed, in brackets', never: 'Slots never written, drawn as dots',
};

// Fills the prediction form with `answers` and checks it.
async function predict(page, answers) {
    await page.locator('#prediction').waitFor();
    if (answers.outcome) await page.getByRole('radio', { name: answers.outcome, exact: true }).check();
    for (const [name, label] of Object.entries(fields)) {
        if (name in answers) await page.getByLabel(label, { exact: true }).fill(String(answers[name]));
    }
    await page.getByRole('button', { name: 'Check', exact: true }).click();
}

// The verdict's marks, by question.
async function marksOf(page) {
    return page.locator('#verdict table').evaluate((table) => Object.fromEntries([...table.tBodies[0].rows]
        .map((row) => [row.cells[0].textContent, row.cells[3].textContent])));
}

// Asks for an operation as a learner does: Put with a Value, Get, Print.
async function ask(page, operation) {
    const [kind, value] = operation.split(' ');
    if (kind === 'put') {
        await page.getByLabel('Value', { exact: true }).fill(value);
        await page.getByRole('button', { name: 'Put', exact: true }).click();
    } else {
        await page.getByRole('button', { name: kind === 'get' ? 'Get' : 'Print', exact: true }).click();
    }
}

function randomOperations(random, length) {
    return Array.from({ length }, () => {
        const choice = random(10);
        if (choice < 5) return `put ${random(50) - 5}`;
        return choice < 9 ? 'get' : 'print';
    });
}

const screenshot = (page, name) => page.screenshot({ path: screenshotPath(name) });

const ruleTitles = Object.values(JSON.parse(readFileSync(join(setting('QUEUE_SOURCE'), 'web/page/texts.en.json'), 'utf8')).rules);

forEachOrigin('practice', (harness, origin) => {
    test('predictions from queue-trace\'s rows are right, one off by one is wrong there only, and the score counts', async () => {
        await harness.use(origin, {}, async ({ page, ui }) => {
            const random = randomSource(20261223);
            await page.getByRole('button', { name: 'Predict before you see', exact: true }).click();
            let made = 0;
            let wrong = 0;
            let answered = 0;
            for (let capacity = 1; capacity <= 6; ++capacity) {
                await ui.capacity.fill(String(capacity));
                await ui.newQueue.click();
                const operations = randomOperations(random, 10);
                const rows = nativeRows(capacity, operations);
                for (const [index, operation] of operations.entries()) {
                    const answers = answersOf(rows[index + 1]);
                    const offByOne = made % 4 === 3;
                    await ask(page, operation);
                    await predict(page, offByOne ? { ...answers, count: answers.count + 1 } : answers);
                    made += 1;
                    const marks = await marksOf(page);
                    answered += Object.keys(marks).length;
                    const context = `capacity ${capacity}, ${operation} (row: ${rows[index + 1]})`;
                    if (offByOne) {
                        wrong += 1;
                        assert.equal(marks['count after it'], '✗ not right', context);
                        delete marks['count after it'];
                    }
                    for (const [question, mark] of Object.entries(marks)) assert.equal(mark, '✓ right', `${question}: ${context}`);
                }
                // The engine's Trace is queue-trace's, so the rows above were the page's own.
                assert.equal(await ui.trace.textContent(), nativeTrace([String(capacity), ...operations.flatMap((operation) => operation.split(' '))]).stdout);
            }
            // Each prediction off by one is one answer wrong of its several.
            assert.equal(await page.locator('#practice-score').textContent(),
                `Score: ${answered - wrong} of ${answered} answers right; ${made - wrong} of ${made} predictions wholly right`);
        });
    });

    test('the exercises run to their end and together cover every rule, print\'s slots and capacity 1', async () => {
        await harness.use(origin, { reducedMotion: 'reduce' }, async ({ page }) => {
            await page.getByText('Exercises', { exact: true }).click();
            const links = await page.locator('#exercise-list').getByRole('link').evaluateAll((anchors) => anchors.map((anchor) => ({ title: anchor.textContent, href: anchor.href })));
            assert.equal(links.length, 8);
            const rulesSeen = new Set();
            let printListed = false;
            let capacityOne = false;
            for (const { title, href } of links) {
                // Choosing an exercise closes the list: a teacher opens it again for the next.
                if (!await page.locator('details.exercises').evaluate((list) => /** @type {HTMLDetailsElement} */ (list).open)) {
                    await page.getByText('Exercises', { exact: true }).click();
                }
                await page.getByRole('link', { name: title, exact: true }).click();
                const parameters = new URLSearchParams(new URL(href).hash.slice(1));
                const capacity = Number(parameters.get('capacity'));
                const words = (key) => (parameters.get(key) ?? '').split(',').filter(Boolean).map((word) => word.replace('+', ' '));
                const [setup, toPredict] = [words('ops'), words('practice')];
                const rows = nativeRows(capacity, [...setup, ...toPredict]);
                capacityOne ||= capacity === 1;
                // The link is followed as the browser gets to it: its first question shows then.
                await page.waitForFunction((first) => document.querySelector('#prediction legend')?.textContent?.endsWith(first),
                    `1 of ${toPredict.length}: what will ${toPredict[0]} do?`);
                for (const [index, operation] of toPredict.entries()) {
                    assert.match(await page.locator('#prediction legend').textContent(), new RegExp(`${index + 1} of ${toPredict.length}: what will ${operation} do\\?$`));
                    const answers = answersOf(rows[setup.length + index + 1]);
                    printListed ||= operation === 'print' && answers.removed > 0 && answers.never > 0;
                    await predict(page, answers);
                    rulesSeen.add((await page.locator('#verdict-rule').textContent()).replace('The rule that fired: ', ''));
                    if (index + 1 < toPredict.length) await page.getByRole('button', { name: `Next: ${toPredict[index + 1]}`, exact: true }).click();
                }
                assert.equal(await page.locator('#exercise-end').textContent(), `Exercise done: ${toPredict.length} of ${toPredict.length} right.`, title);
            }
            for (const rule of ruleTitles) assert.ok(rulesSeen.has(rule), `no exercise fires: ${rule}`);
            assert.ok(printListed, 'no exercise has print list removed and never-written slots');
            assert.ok(capacityOne, 'no exercise at capacity 1');
        });
    });

    test('Copy as exercise opens at the step in view; a bad word in an exercise loads nothing', async () => {
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get,put+3' }, async ({ page, ui }) => {
            await ui.back.click();
            await ui.back.click();
            const copy = page.getByRole('button', { name: 'Copy as exercise', exact: true });
            await page.getByText('Exercises', { exact: true }).click();
            await copy.click();
            const link = await page.locator('#exercise-link').textContent();
            assert.match(link, /#capacity=3&ops=put\+1,put\+2&practice=get,put\+3&lang=en$/);
            await ui.last.click();
            await copy.click();
            assert.match(await page.locator('#exercise-link').textContent(), /#capacity=3&practice=put\+1,put\+2,get,put\+3&lang=en$/);

            await page.goto(link);
            await page.locator('#prediction').waitFor();
            assert.match(await page.locator('#prediction legend').textContent(), /1 of 2: what will get do\?$/);
            assert.equal(await ui.trace.getByRole('option').count(), 3);

            await page.goto(link.replace('put+3', 'put+x'));
            assert.match(await ui.alert.textContent(), /“x”.*Nothing of the link was loaded/);
            assert.equal(await page.locator('#prediction').isVisible(), false);
        });
    });

    test('in the projector view a class predicts an exercise with the ring in view', async () => {
        const viewport = { width: 960, height: 540 };
        await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4', viewport, reducedMotion: 'reduce' }, async ({ page }) => {
            await page.getByRole('button', { name: 'Projector view', exact: true }).click();
            await assertInWindow(page, ['#ring svg', '#ring-caption', '#prediction'], 'while predicting');
            assert.deepEqual(await violations(page), []);
            await screenshot(page, `practice-projector-predict-${origin}.png`);
            await predict(page, { outcome: 'done', slot: 2, first: 1, last: 2, count: 2 });
            await assertInWindow(page, ['#ring svg', '#why', '#verdict', '#next-prediction'], 'with the verdict');
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 5 of 5 answers right; 1 of 1 prediction wholly right');
            assert.deepEqual(await violations(page), []);
            await screenshot(page, `practice-projector-verdict-${origin}.png`);
        });
    });

    for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 800 }]) {
        test(`at ${viewport.width} px: axe finds nothing while predicting and in the verdict`, async () => {
            await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get&practice=put+3,put+4', viewport, reducedMotion: 'reduce' }, async ({ page }) => {
                await page.locator('#prediction').waitFor();
                assert.deepEqual(await violations(page), []);
                await screenshot(page, `practice-predict-${viewport.width}-${origin}.png`);
                await predict(page, { outcome: 'done', slot: 2, first: 1, last: 2, count: 3 });
                assert.deepEqual(await violations(page), []);
                if (viewport.width === 1280) {
                    // Beside the verdict, the ring, why and the new row are in view.
                    for (const selector of ['#ring svg', '#why', '#verdict', '#trace .selected .trace-ends']) {
                        const box = await page.locator(selector).first().boundingBox();
                        assert.ok(box && box.y >= 0 && box.y + box.height <= viewport.height, `${selector} is not in the window`);
                    }
                }
                await screenshot(page, `practice-verdict-${viewport.width}-${origin}.png`);
            });
        });
    }
});
