// Practice: a prediction made from the native queue-trace's row is marked
// right in every part, for random scenarios on capacities 1 to 6, so the
// page's expected answers are queue-trace's; a prediction off by one is
// marked wrong there and only there, and the score counts both. The eight
// exercises run to their end, each titled and prompted by its own link, and
// together fire every rule, list removed and never-written slots and use
// capacity 1; Copy as exercise asks for a title and a prompt and makes a
// link that opens at the step in view with them; a bad word in an
// exercise's link loads nothing, and so does a title or a prompt too long.
// A teacher's title and prompt are shown as text; a class vote shows each
// answer only on Reveal; the end of an exercise sums it up question by
// question; Cancel leaves a way back to the question. In the projector view
// an exercise is predicted with the ring in view. axe finds nothing in
// practice, and screenshots are taken.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { assertInWindow, forEachOrigin, nativeTrace, randomSource, screenshotPath, setting, violations } from './support.mjs';
import { answersOf } from './wandering.mjs';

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
            for (let capacity = 1; capacity <= 6; ++capacity) {
                // The score is the scenario's: a new queue starts it afresh.
                let wrong = 0;
                let answered = 0;
                const madeBefore = made;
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
                        assert.equal(marks['count after it'], '✗ wrong', context);
                        delete marks['count after it'];
                    }
                    for (const [question, mark] of Object.entries(marks)) assert.equal(mark, '✓ right', `${question}: ${context}`);
                }
                // The engine's Trace is queue-trace's, so the rows above were the page's own.
                assert.equal(await ui.trace.textContent(), nativeTrace([String(capacity), ...operations.flatMap((operation) => operation.split(' '))]).stdout);
                // Each prediction off by one is one answer wrong of its several.
                const predicted = made - madeBefore;
                assert.equal(await page.locator('#practice-score').textContent(),
                    `Score: ${answered - wrong} of ${answered} answers right; ${predicted - wrong} of ${predicted} predictions wholly right`);
            }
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
                // The exercise is its link: the title listed is the link's, and so are the legend's and the prompt.
                assert.equal(parameters.get('title'), title);
                assert.ok((parameters.get('prompt') ?? '').length > 0, `${title} has no prompt`);
                // The link is followed as the browser gets to it: its first question shows then.
                await page.waitForFunction((first) => document.querySelector('#prediction legend')?.textContent?.endsWith(first),
                    `1 of ${toPredict.length}: what will ${toPredict[0]} do?`);
                for (const [index, operation] of toPredict.entries()) {
                    assert.equal(await page.locator('#prediction legend').textContent(), `${title}, ${index + 1} of ${toPredict.length}: what will ${operation} do?`);
                    assert.equal(await page.locator('#exercise-prompt').textContent(), parameters.get('prompt'));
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
            const copy = async () => {
                await page.getByRole('button', { name: 'Copy as exercise', exact: true }).click();
                await page.getByRole('button', { name: 'Copy link', exact: true }).click();
                return page.locator('#exercise-link').textContent();
            };
            await page.getByText('Exercises', { exact: true }).click();
            const link = await copy();
            assert.match(link, /#capacity=3&ops=put\+1,put\+2&practice=get,put\+3&lang=en$/);
            await ui.last.click();
            assert.match(await copy(), /#capacity=3&practice=put\+1,put\+2,get,put\+3&lang=en$/);

            await page.goto(link);
            await page.locator('#prediction').waitFor();
            assert.match(await page.locator('#prediction legend').textContent(), /1 of 2: what will get do\?$/);
            assert.equal(await ui.trace.getByRole('option').count(), 3);

            // A bad word loads nothing, and the exercise in view stays.
            await page.goto(link.replace('put+3', 'put+x'));
            assert.match(await ui.alert.textContent(), /“x”.*Nothing of the link was loaded/);
            assert.match(await page.locator('#prediction legend').textContent(), /1 of 2: what will get do\?$/);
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

// ---- Exercises a teacher writes.

// The engine's answer to each question of a row, worded as the summary
// words it: the questions in the form's order, each with its label.
const labels = { outcome: 'The operation is', ...fields };
const askedOf = { put: ['outcome', 'slot', 'first', 'last', 'count'], get: ['outcome', 'value', 'first', 'last', 'count'], print: ['count', 'removed', 'never'] };
function summaryAnswer(operation, answers) {
    return askedOf[operation.split(' ')[0]].filter((name) => name in answers)
        .map((name) => `${labels[name]} ${answers[name]}`).join('; ');
}

// The rows of the summary at an exercise's end, each cell's text.
async function summaryOf(page) {
    return page.locator('#exercise-summary').evaluate((table) => [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)));
}

// A link part as a form's field is encoded, which the engine decodes.
const part = (text) => encodeURIComponent(text).replace(/%20/g, '+');

const wrapScenario = 'capacity=3&ops=put+1,put+2,get&practice=put+3,put+4';
const wrapAnswers = [{ outcome: 'done', slot: 2, first: 1, last: 2, count: 2 }, { outcome: 'done', slot: 0, first: 1, last: 0, count: 3 }];

// A title and a prompt as a link gives them (its parts as written) and as
// the page must show them, character for character.
const teacherTexts = [
    { name: 'markup and entities', title: part('<b>Wrap</b> & <i>it</i>'), prompt: part('Where does <img src=x onerror=alert(1)> go? &amp;'),
        shownTitle: '<b>Wrap</b> & <i>it</i>', shownPrompt: 'Where does <img src=x onerror=alert(1)> go? &amp;' },
    { name: 'a right-to-left script and an emoji', title: part('حلقة 🙂'), prompt: part('Vote: 🙂 or 🙁'), shownTitle: 'حلقة 🙂', shownPrompt: 'Vote: 🙂 or 🙁' },
    { name: 'line breaks and the characters a link uses', title: part('a+b=c & d#e %41'), prompt: part('ops=put+1,get\nand then?'),
        shownTitle: 'a+b=c & d#e %41', shownPrompt: 'ops=put+1,get\u240Aand then?' },
    { name: 'a right-to-left override and control characters, shown by their pictures (C1 as U+FFFD)',
        title: part('\u202Eevil\u0000\u001b\u007f\u0085'), prompt: part('\u202Eabc\tdef\r\n'),
        shownTitle: '\u202Eevil\u2400\u241B\u2421\uFFFD', shownPrompt: '\u202Eabc\u2409def\u240D\u240A' },
    { name: 'bytes that are not UTF-8 and + as a blank', title: 'Caf%C3%A9+%FF', prompt: 'One%E2%82+two', shownTitle: 'Café \uFFFD', shownPrompt: 'One\uFFFD two' },
];

/** A man, a woman, a girl and a boy joined by ZWJs: one character of seven code points. */
const family = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';

// Links whose title or prompt is too long load nothing; the limits count
// characters as shown, whatever their bytes in the link or their length
// in JavaScript.
const tooLong = [
    { name: 'a title of 81 characters of two bytes each', extra: `&title=${'%C3%A9'.repeat(81)}`,
        said: 'Not done: The link\'s title has 81 characters, and a title has at most 80. Nothing of the link was loaded: this is a fresh queue of capacity 10.' },
    { name: 'a prompt of 301 characters', extra: `&title=Short&prompt=${'a'.repeat(301)}`,
        said: 'Not done: The link\'s prompt has 301 characters, and a prompt has at most 300. Nothing of the link was loaded: this is a fresh queue of capacity 10.' },
    { name: 'a title of 80 emoji, 160 in JavaScript', extra: `&title=${part('🙂'.repeat(80))}`, title: '🙂'.repeat(80) },
    { name: 'a title of 80 family emoji, 560 code points', extra: `&title=${part(family.repeat(80))}`, title: family.repeat(80) },
    { name: 'a title of 81 family emoji', extra: `&title=${part(family.repeat(81))}`,
        said: 'Not done: The link\'s title has 81 characters, and a title has at most 80. Nothing of the link was loaded: this is a fresh queue of capacity 10.' },
    { name: 'a prompt of 300 bytes that are not UTF-8', extra: `&prompt=${'%FF'.repeat(300)}`, prompt: '\uFFFD'.repeat(300) },
];

forEachOrigin('exercises a teacher writes', (harness, origin) => {
    for (const texts of teacherTexts) {
        test(`a link's title and prompt are shown as text, ${texts.name}: in the legend, the list, and above every question`, async () => {
            await harness.use(origin, { fragment: `#${wrapScenario}&title=${texts.title}&prompt=${texts.prompt}`, reducedMotion: 'reduce' }, async ({ page }) => {
                await page.locator('#prediction').waitFor();
                const legend = page.locator('#prediction legend');
                const prompt = page.locator('#exercise-prompt');
                for (const [index, answers] of wrapAnswers.entries()) {
                    assert.equal(await legend.textContent(), `${texts.shownTitle}, ${index + 1} of 2: what will ${['put 3', 'put 4'][index]} do?`);
                    // The title set apart in the sentence: the page's own words after
                    // it still run left to right, whatever the title's direction.
                    assert.equal(await legend.locator('bdi').textContent(), texts.shownTitle);
                    assert.ok(await legend.evaluate((sentence) => {
                        const after = /** @type {Text} */ (sentence.lastChild); // " do?"
                        const left = (at) => {
                            const range = document.createRange();
                            range.setStart(after, at);
                            range.setEnd(after, at + 1);
                            return range.getBoundingClientRect().left;
                        };
                        return left(1) < left(after.length - 1);
                    }), 'the words after the title run left to right');
                    assert.equal(await prompt.getAttribute('dir'), 'auto');
                    assert.equal(await prompt.textContent(), texts.shownPrompt);
                    assert.ok(await prompt.isVisible());
                    await predict(page, answers);
                    assert.ok(await prompt.isVisible(), 'the prompt is gone with the verdict');
                    if (index === 0) await page.getByRole('button', { name: 'Next: put 4', exact: true }).click();
                }
                // Text only: nothing of it became an element (the legend's two
                // forms, long and short, are text each).
                assert.equal(await page.evaluate(() => document.querySelectorAll('#exercise-prompt *, #prediction legend span :not(bdi), #prediction legend bdi *, #exercise-list img, #exercise-list b').length), 0);
                await page.getByText('Exercises', { exact: true }).click();
                const current = page.locator('#exercise-list a[aria-current]');
                assert.equal(await current.count(), 1);
                assert.equal(await current.textContent(), texts.shownTitle);
                assert.equal(await current.getAttribute('dir'), 'auto');
                assert.equal(await page.locator('#exercise-list').getByRole('link').count(), 9);
            });
        });
    }

    for (const { name, extra, said, title, prompt } of tooLong) {
        test(`${name}: ${said ? 'loads nothing and says so' : 'loads'}`, async () => {
            await harness.use(origin, { fragment: `#${wrapScenario}${extra}` }, async ({ page, ui }) => {
                if (said) {
                    assert.equal(await ui.alert.textContent(), said);
                    assert.equal(await page.locator('#prediction').isVisible(), false);
                    assert.equal(await ui.trace.getByRole('option').count(), 1);
                    assert.equal(await ui.caption.textContent(), 'Before any operation: first -1, last -1, count 0 of 10.');
                    return;
                }
                await page.locator('#prediction').waitFor();
                assert.equal(await ui.alert.textContent(), '');
                assert.equal(await page.locator('#prediction legend').textContent(), `${title ?? 'An exercise from a link'}, 1 of 2: what will put 3 do?`);
                assert.equal(await page.locator('#exercise-prompt').textContent(), prompt ?? '');
            });
        });
    }

    test('a class vote: the question is shown, and the operation runs only on Reveal, with the keyboard', async () => {
        await harness.use(origin, { fragment: `#${wrapScenario}&title=Vote`, reducedMotion: 'reduce' }, async ({ page, ui }) => {
            await page.locator('#prediction').waitFor();
            const vote = page.getByRole('button', { name: 'Class vote', exact: true });
            await vote.focus();
            await page.keyboard.press('Space');
            assert.equal(await vote.getAttribute('aria-pressed'), 'true');
            assert.ok(await page.locator('#vote-hint').isVisible());
            const reveal = page.getByRole('button', { name: 'Reveal', exact: true });
            assert.ok(await reveal.isVisible());
            assert.equal(await page.getByRole('button', { name: 'Check', exact: true }).count(), 0);
            // Nothing has run while the class votes.
            assert.equal(await ui.trace.getByRole('option').count(), 4);
            assert.equal(await ui.caption.textContent(), 'After get -> 1: first 1, last 1, count 1 of 3.');
            await reveal.focus();
            await page.keyboard.press('Enter');
            await page.locator('#verdict').waitFor();
            assert.equal(await ui.trace.getByRole('option').count(), 5);
            assert.equal(await page.locator('#verdict-caption').textContent(), 'put 3: the queue\'s answer');
            const engineColumn = await page.locator('#verdict table').evaluate((table) => [...table.tBodies[0].rows].map((row) => [row.cells[1].textContent, row.cells[2].textContent, row.cells[3].textContent]));
            assert.deepEqual(engineColumn, [['not said', 'done', 'not marked'], ['not said', '2', 'not marked'], ['not said', '1', 'not marked'],
                ['not said', '2', 'not marked'], ['not said', '2', 'not marked']]);
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 0 of 0 answers right; 0 of 0 predictions wholly right');
            // Nothing said is nothing to teach from: no slip is listed.
            assert.equal(await page.locator('#verdict-lesson li').count(), 0);
            // Nothing said, the engine's answers stand alone.
            assert.deepEqual(await page.locator('#verdict thead th').evaluateAll((cells) => cells.filter((cell) => cell.checkVisibility()).map((cell) => cell.textContent)),
                ['Question', 'The queue']);
            // The next question: Reveal has the focus; the class's answers, typed in, are marked and counted.
            await page.keyboard.press('Enter'); // Next: put 4
            assert.equal(await page.evaluate(() => document.activeElement?.id), 'check');
            await page.getByLabel('Slot it writes', { exact: true }).fill('0');
            await page.getByLabel('count after it', { exact: true }).fill('3');
            await page.getByRole('radio', { name: 'done', exact: true }).check();
            await reveal.click();
            assert.equal(await page.locator('#verdict-caption').textContent(), 'put 4: partly wrong');
            assert.equal(await page.getByRole('columnheader', { name: 'You said', exact: true }).isVisible(), true);
            assert.deepEqual(await marksOf(page), { 'The operation is': '✓ right', 'Slot it writes': '✓ right', 'first after it': 'not marked', 'last after it': 'not marked', 'count after it': '✓ right' });
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 3 of 3 answers right; 0 of 1 prediction wholly right');
            assert.equal(await page.locator('#verdict-lesson li').count(), 0, 'no slip for the answers left unsaid');
            // Off again, a prediction must be whole; Undo takes the answers back, and the score forgets only what was said.
            await vote.click();
            await ui.undo.click();
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 0 of 0 answers right; 0 of 0 predictions wholly right');
            await page.getByRole('button', { name: 'Check', exact: true }).click();
            assert.equal(await page.locator('#prediction-problem').textContent(), 'Choose first whether it is done or refused.');
            assert.equal(await ui.trace.getByRole('option').count(), 5);
            await ui.undo.click();
            assert.equal(await page.locator('#prediction legend').textContent(), 'Vote, 1 of 2: what will put 3 do?');
            assert.equal(await page.locator('#practice-score').textContent(), 'Score: 0 of 0 answers right; 0 of 0 predictions wholly right');
        });
    });

    test('the end of an exercise sums it up: each operation, the engine\'s answer and the mark', async () => {
        // The full queue (a refusal) and print's listing, each with an answer right, one wrong, and one not said in a class vote.
        for (const { fragment, capacity, setup, toPredict } of [
            { fragment: 'capacity=3&ops=put+1,put+2,put+3&practice=put+4,get,put+4', capacity: 3, setup: ['put 1', 'put 2', 'put 3'], toPredict: ['put 4', 'get', 'put 4'] },
            { fragment: 'capacity=5&ops=put+1,put+2,put+3,get&practice=print,get,print', capacity: 5, setup: ['put 1', 'put 2', 'put 3', 'get'], toPredict: ['print', 'get', 'print'] },
        ]) {
            await harness.use(origin, { fragment: `#${fragment}&title=Sum`, reducedMotion: 'reduce' }, async ({ page }) => {
                const rows = nativeRows(capacity, [...setup, ...toPredict]);
                const expected = [];
                for (const [index, operation] of toPredict.entries()) {
                    const answers = answersOf(rows[setup.length + index + 1]);
                    await page.locator('#prediction').waitFor();
                    if (index === 0) {
                        await predict(page, answers);
                        expected.push([`1: ${operation}`, summaryAnswer(operation, answers), '✓ right']);
                    } else if (index === 1) {
                        await predict(page, { ...answers, count: answers.count + 1 });
                        expected.push([`2: ${operation}`, summaryAnswer(operation, answers), '✗ wrong']);
                    } else {
                        await page.getByRole('button', { name: 'Class vote', exact: true }).click();
                        await page.getByRole('button', { name: 'Reveal', exact: true }).click();
                        expected.push([`3: ${operation}`, summaryAnswer(operation, answers), 'not said']);
                    }
                    if (index < 2) {
                        assert.equal(await page.locator('#exercise-summary').isVisible(), false, 'a summary before the end');
                        await page.getByRole('button', { name: `Next: ${toPredict[index + 1]}`, exact: true }).click();
                    }
                }
                assert.equal(await page.locator('#exercise-end').textContent(), 'Exercise done: 1 of 3 right.');
                assert.ok(await page.locator('#exercise-summary').isVisible());
                assert.deepEqual(await summaryOf(page), expected);
                assert.deepEqual(await violations(page), []);
                // The summary is the end's: Undo asks the last question again, and another exercise begins, without it.
                await page.getByRole('button', { name: 'Undo', exact: true }).click();
                await page.locator('#prediction').waitFor();
                assert.equal(await page.locator('#exercise-summary').isVisible(), false, 'a summary after Undo');
                await page.evaluate(() => { location.hash = '#capacity=2&practice=put+7&title=Another'; });
                await page.waitForFunction(() => document.querySelector('#prediction legend')?.textContent?.includes('what will put 7 do?'));
                assert.equal(await page.locator('#exercise-summary').isVisible(), false, 'the summary of the exercise before');
            });
        }
    });

    test('another exercise whose first question is the same operation asks it afresh: its own legend, nothing ticked or typed', async () => {
        await harness.use(origin, { reducedMotion: 'reduce' }, async ({ page }) => {
            /** @param {string} title */
            const choose = async (title) => {
                const list = page.locator('details.exercises');
                if (!(await list.evaluate((details) => /** @type {HTMLDetailsElement} */ (details).open))) await list.locator('summary').click();
                await page.locator('#exercise-list').getByRole('link', { name: title, exact: true }).click();
                await page.waitForFunction((chosen) => document.querySelector('#exercise-list a[aria-current]')?.textContent === chosen, title);
                await page.locator('#prediction').waitFor();
            };
            await choose('Drained: the restart at slot 0');
            await page.getByRole('radio', { name: 'refused', exact: true }).check();
            await page.getByLabel('first after it', { exact: true }).fill('7');
            await choose('Empty: a get that is refused');
            assert.equal(await page.locator('#prediction legend').textContent(), 'Empty: a get that is refused, 1 of 2: what will get do?');
            assert.deepEqual([await page.getByRole('radio', { name: 'refused', exact: true }).isChecked(), await page.getByLabel('first after it', { exact: true }).inputValue()],
                [false, '']);
        });
    });

    for (const question of [1, 2]) {
        test(`after Cancel at question ${question} of 3, a button goes back to it`, async () => {
            await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,put+3&practice=put+4,get,put+4&title=Back&prompt=Think+first', reducedMotion: 'reduce' }, async ({ page, ui }) => {
                const rows = nativeRows(3, ['put 1', 'put 2', 'put 3', 'put 4', 'get', 'put 4']);
                const toPredict = ['put 4', 'get', 'put 4'];
                for (let index = 0; index + 1 < question; ++index) {
                    await predict(page, answersOf(rows[4 + index]));
                    await page.getByRole('button', { name: `Next: ${toPredict[index + 1]}`, exact: true }).click();
                }
                await page.locator('#prediction').waitFor();
                await page.getByRole('button', { name: 'Cancel', exact: true }).click();
                assert.equal(await page.locator('#prediction').isVisible(), false);
                const back = page.getByRole('button', { name: `Back to question ${question} of 3`, exact: true });
                assert.ok(await back.isVisible());
                assert.equal(await page.evaluate(() => document.activeElement?.id), 'back-to-question');
                assert.ok(await page.getByText('Think first', { exact: true }).isVisible(), 'the prompt is gone after Cancel');
                // Looking back at an earlier step keeps the way back.
                await ui.first.click();
                assert.ok(await back.isVisible());
                await back.focus();
                await page.keyboard.press('Enter');
                assert.equal(await page.locator('#prediction legend').textContent(), `Back, ${question} of 3: what will ${toPredict[question - 1]} do?`);
                assert.equal(await back.isVisible(), false);
                await predict(page, answersOf(rows[3 + question]));
                assert.equal(await page.locator('#verdict-caption').textContent(), `${toPredict[question - 1]}: all right`);
                assert.equal(await ui.trace.getByRole('option').count(), 4 + question);
            });
        });
    }

    // Copy as exercise asks for a title and a prompt, which the link made
    // carries as typed (blanks round them aside); the exercise it opens
    // shows them.
    const copied = [
        { name: 'markup and the characters a link uses', title: '  <b>a+b</b> = c & d#e %41 ', prompt: 'Vote,\nthen Reveal: ops=get?',
            shownPrompt: 'Vote,\u240Athen Reveal: ops=get?' },
        { name: 'an emoji title as long as it may be', title: '🙂'.repeat(80), prompt: '' },
        { name: 'a lone surrogate', title: 'a{lone}b', prompt: 'é'.repeat(300), shownTitle: 'a\uFFFDb' },
    ];
    for (const { name, title, prompt, shownTitle, shownPrompt } of copied) {
        test(`Copy as exercise asks for the title and the prompt: ${name}`, async () => {
            await harness.use(origin, { fragment: '#capacity=3&ops=put+1,put+2,get,put+3' }, async ({ page, ui }) => {
                await ui.back.click();
                await ui.back.click();
                await page.getByText('Exercises', { exact: true }).click();
                await page.getByRole('button', { name: 'Copy as exercise', exact: true }).click();
                const titleField = page.getByLabel('Title', { exact: true });
                assert.equal(await page.evaluate(() => document.activeElement?.id), 'exercise-title');
                assert.equal(await page.locator('#exercise-title-hint').textContent(), 'at most 80 characters; shown with each question and in the list of exercises');
                assert.equal(await page.locator('#exercise-prompt-hint').textContent(), 'optional, at most 300 characters; shown above the questions while the exercise runs');
                // Typed in the page, so that a lone surrogate reaches the page as one.
                await titleField.evaluate((field, text) => { field.value = text.replace('{lone}', String.fromCharCode(0xd800)); }, title);
                await page.getByLabel('Prompt', { exact: true }).fill(prompt);
                await page.getByRole('button', { name: 'Copy link', exact: true }).click();
                assert.equal(await page.locator('#exercise-form').isVisible(), false);
                // Said where it was copied; from a file, that the link opens only on this computer.
                const note = page.locator('#exercise-copied');
                await note.waitFor();
                assert.match(await note.textContent(), /^(Copied\.|The link is selected; copy it with Ctrl\+C: )/);
                assert.equal((await note.textContent()).includes('This link opens only on this computer'), origin === 'file');
                const link = await page.locator('#exercise-link').textContent();
                assert.match(link, /#capacity=3&ops=put\+1,put\+2&practice=get,put\+3&title=/);
                await page.goto(link);
                await page.locator('#prediction').waitFor();
                assert.equal(await page.locator('#prediction legend').textContent(), `${shownTitle ?? title.trim()}, 1 of 2: what will get do?`);
                assert.equal(await page.locator('#exercise-prompt').textContent(), shownPrompt ?? prompt.trim());
                assert.equal(await page.locator('#exercise-prompt').isVisible(), prompt !== '');
            });
        });
    }

    for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 800 }]) {
        test(`at ${viewport.width} px: Copy as exercise says why a title or a prompt is too long, at its field, and copies nothing`, async () => {
            await harness.use(origin, { fragment: '#capacity=3&ops=put+1,get', viewport }, async ({ page }) => {
                await page.getByText('Exercises', { exact: true }).click();
                await page.getByRole('button', { name: 'Copy as exercise', exact: true }).click();
                for (const { title, prompt, said, field } of [
                    { title: 'é'.repeat(81), prompt: '', said: 'The link\'s title has 81 characters, and a title has at most 80.', field: 'exercise-title' },
                    { title: 'Fine', prompt: 'x'.repeat(301), said: 'The link\'s prompt has 301 characters, and a prompt has at most 300.', field: 'exercise-prompt-text' },
                ]) {
                    await page.getByLabel('Title', { exact: true }).fill(title);
                    await page.getByLabel('Prompt', { exact: true }).fill(prompt);
                    await page.getByRole('button', { name: 'Copy link', exact: true }).click();
                    assert.equal(await page.locator('#exercise-form-problem').textContent(), said);
                    assert.equal(await page.evaluate(() => document.activeElement?.id), field);
                    assert.equal(await page.locator('#exercise-link').textContent(), '');
                    assert.deepEqual(await violations(page), []);
                }
                await screenshot(page, `exercise-copy-refused-${viewport.width}-${origin}.png`);
                await page.getByRole('button', { name: 'Cancel', exact: true }).click();
                assert.equal(await page.locator('#exercise-form').isVisible(), false);
            });
        });
    }

    test('in the projector view a class votes with the ring, the question and Reveal in view', async () => {
        const viewport = { width: 960, height: 540 };
        await harness.use(origin, { fragment: `#${wrapScenario}&title=Vote`, viewport, reducedMotion: 'reduce' }, async ({ page }) => {
            await page.getByRole('button', { name: 'Projector view', exact: true }).click();
            await page.getByRole('button', { name: 'Class vote', exact: true }).click();
            await assertInWindow(page, ['#ring svg', '#prediction', '#check'], 'while the class votes');
            assert.deepEqual(await violations(page), []);
            await screenshot(page, `exercise-projector-vote-${origin}.png`);
            await page.getByRole('button', { name: 'Reveal', exact: true }).click();
            await assertInWindow(page, ['#ring svg', '#verdict', '#next-prediction'], 'with the answer revealed');
            await screenshot(page, `exercise-projector-revealed-${origin}.png`);
        });
    });

    for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 800 }]) {
        test(`at ${viewport.width} px: a teacher's exercise with its prompt, a class vote and the summary, axe finding nothing`, async () => {
            const fragment = `#${wrapScenario}&title=${part('The wrap, by Ms Novak')}&prompt=${part('Last is on slot 1. Where do put 3 and put 4 go? Vote first, then Reveal.')}`;
            await harness.use(origin, { fragment, viewport, reducedMotion: 'reduce' }, async ({ page }) => {
                await page.locator('#prediction').waitFor();
                await assertInWindow(page, ['#exercise-prompt', '#prediction legend'], 'while predicting');
                assert.deepEqual(await violations(page), []);
                await screenshot(page, `exercise-prompt-${viewport.width}-${origin}.png`);
                await page.getByRole('button', { name: 'Class vote', exact: true }).click();
                assert.deepEqual(await violations(page), []);
                await screenshot(page, `exercise-vote-${viewport.width}-${origin}.png`);
                await page.getByRole('button', { name: 'Reveal', exact: true }).click();
                await page.getByRole('button', { name: 'Next: put 4', exact: true }).click();
                await page.getByRole('button', { name: 'Cancel', exact: true }).click();
                assert.deepEqual(await violations(page), []);
                await screenshot(page, `exercise-back-${viewport.width}-${origin}.png`);
                await page.getByRole('button', { name: 'Back to question 2 of 2', exact: true }).click();
                await page.getByRole('button', { name: 'Reveal', exact: true }).click();
                await page.locator('#exercise-summary').scrollIntoViewIfNeeded();
                assert.deepEqual(await violations(page), []);
                await screenshot(page, `exercise-summary-${viewport.width}-${origin}.png`);
            });
        });
    }
});
