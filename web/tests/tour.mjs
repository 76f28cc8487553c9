// One tour of every mode of the page, reached by its controls (found by
// their ids, the same in every language), for the tests that look at each
// mode in each language: web.languages (no word of the other language's
// catalogue, nothing too wide) and web.texts (no word outside the
// catalogue's texts). After each mode the tour calls `look(mode)`, and
// `shot(name)` at the moments worth a screenshot; `texts` is the catalogue
// the page speaks, whose words the tour waits for where it must.
//
// The modes: a new queue, operations, both kinds of refusal, the restart of
// an emptied queue, a bad Value and a bad Capacity, a Capacity not applied,
// stepping, Undo (one that brings steps back too), Play, Copy command,
// refused links of each kind, a link opened, the projector view, practice
// (a question, an answer left out or not a number, a verdict with its
// lesson), two of the page's exercises to their ends, a teacher's exercise
// with a class vote, an answer revealed, a question set aside and its
// summary, Copy as exercise's form with a title too long, and the
// demonstration.

/**
 * @param {import('playwright-core').Page} page  the page, ready
 * @param {{ texts: Record<string, any>, look: (mode: string) => Promise<void>, shot?: (name: string) => Promise<unknown> }} given
 */
export async function tourEveryMode(page, { texts, look, shot = async () => {} }) {
    /** @param {string} value */
    const put = async (value) => {
        await page.fill('#value', value);
        await page.press('#value', 'Enter');
    };
    /** @param {string} id */
    const click = (id) => page.click(`#${id}`);
    /** @param {string} capacity */
    const newQueue = async (capacity) => {
        await page.fill('#capacity', capacity);
        await click('new-queue');
    };
    /** A link typed into the address. @param {string} fragment */
    const open = async (fragment) => {
        await page.evaluate((hash) => { location.hash = hash; }, fragment);
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
    };
    /** @param {string} selector */
    const openAll = (selector) => page.evaluate((chosen) => {
        for (const details of document.querySelectorAll(chosen)) if (details instanceof HTMLDetailsElement) details.open = true;
    }, selector);
    /** The page's exercise `index` chosen from its list, its first question asked. @param {number} index */
    const chooseExercise = async (index) => {
        await openAll('details.exercises');
        await page.click(`#exercise-list a >> nth=${index}`);
        await page.locator('#prediction:not([hidden])').waitFor();
    };
    /** Every question asked answered: the outcome, and `value` in each field shown. @param {string} outcome @param {string} value */
    const answer = async (outcome, value) => {
        await page.check(`input[name="outcome"][value="${outcome}"]`);
        for (const field of ['slot', 'value', 'first', 'last', 'count']) {
            if (await page.isVisible(`#predict-${field}`)) await page.fill(`#predict-${field}`, value);
        }
        await click('check');
    };
    /** The question of an exercise after the first: Next, while there is one. @param {number} question */
    const nextQuestion = async (question) => {
        if (question > 1 && await page.isVisible('#next-prediction')) await click('next-prediction');
    };
    /**
     * Three questions of the exercise asked, each answered `outcome` and
     * `value`, the last verdict worth the screenshot `shotAtEnd`.
     * @param {string} outcome @param {string} value @param {string} [shotAtEnd]
     */
    const verdicts = (outcome, value, shotAtEnd = undefined) => /** @type {[string, () => Promise<unknown>, string?][]} */ ([1, 2, 3].map((question) => [
        `the exercise's verdict ${question}`, async () => {
            await nextQuestion(question);
            await answer(outcome, value);
        }, question === 3 ? shotAtEnd : undefined]));

    /** Each mode, how it is reached, and the screenshot it is worth, if any. @type {[string, () => Promise<unknown>, string?][]} */
    const modes = [
        ['the page opened', async () => {}, 'fresh'],
        ['the meanings and the slots\' table open', () => openAll('details.meanings, details.slots-table')],
        ['New queue of 3', () => newQueue('3')],
        ['put 1', () => put('1')], ['put 2', () => put('2')], ['get', () => click('get')], ['print', () => click('print')],
        ['the queue emptied', () => click('get')], ['a refused get', () => click('get')], ['put into the emptied queue', () => put('3')],
        ['a bad Value', () => put('x\t')], ['a Capacity not applied', () => page.fill('#capacity', '4')],
        ['a bad Capacity', () => newQueue('y')], ['New queue of 2', () => newQueue('2')],
        ['a full queue, and a put refused', async () => { await put('5'); await put('6'); await put('7'); }],
        ['an earlier step in view', () => click('back')], ['an operation at an earlier step', () => click('get')],
        ['Undo that brings steps back', () => click('undo')], ['Undo', () => click('undo')],
        ['First', () => click('first')], ['Forward', () => click('forward')], ['Play', () => click('play')], ['Pause', () => click('play')],
        ['Copy command', () => click('copy')],
        ['a link with a bad word', () => open('capacity=3&ops=put+1,jump')],
        ['a link with a key the page does not know', () => open('capacity=3&colour=red')],
        ['a link in a language the page is not written in', () => open('capacity=3&ops=put+1&lang=de')],
        ['a link with too many operations', () => open(`capacity=2&ops=${Array(20001).fill('get').join(',')}`), 'refused-link'],
        ['a link opened', () => open('capacity=4&ops=put+1,put+2,put+3,get'), 'operations'],
        ['the projector view', () => click('projector'), 'projector'],
        ['the projector view left', () => page.keyboard.press('Escape')],
        ['practice on', () => click('practise')],
        ['a prediction asked for', () => put('5')],
        ['a prediction with an answer left out', () => click('check')],
        ['an answer that is not a number', async () => {
            await page.check('input[name="outcome"][value="done"]');
            await page.fill('#predict-slot', 'x');
            await click('check');
        }],
        ['a verdict with its lesson', async () => {
            for (const [field, value] of [['slot', '0'], ['first', '0'], ['last', '2'], ['count', '4']]) await page.fill(`#predict-${field}`, value);
            await click('check');
        }, 'verdict'],
        ['the exercises\' list', () => openAll('details.exercises')],
        ['an exercise asked', () => chooseExercise(0)],
        ['an exercise in the projector view', () => click('projector'), 'projector-exercise'],
        ['the projector view left at the exercise', () => page.keyboard.press('Escape')],
        ...verdicts('done', '0', 'exercise-done'),
        ['another exercise asked', () => chooseExercise(2)],
        ...verdicts('refused', '1'),
        // A teacher's exercise, its title and prompt in digits, which are no words.
        ['a teacher\'s exercise opened', async () => {
            await open('capacity=2&practice=put+1,get&title=1+2&prompt=3+4');
            await page.locator('#prediction:not([hidden])').waitFor();
        }],
        ['a class vote', () => click('class-vote')],
        ['an answer revealed', () => click('check')],
        ['a question set aside', async () => {
            await click('next-prediction');
            await click('prediction-cancel');
        }],
        ['the summary of a class vote', async () => {
            await click('back-to-question');
            await click('check');
        }],
        // Choosing an exercise closed the list it was chosen from.
        ['Copy as exercise', async () => {
            await openAll('details.exercises');
            await click('copy-exercise');
        }],
        ['a title too long', async () => {
            await page.fill('#exercise-title', 'é'.repeat(81));
            await click('exercise-form-copy');
        }],
        ['an exercise copied', async () => {
            await page.fill('#exercise-title', '1');
            await click('exercise-form-copy');
        }],
        ['the demonstration played', async () => {
            await click('practise');
            await page.selectOption('#pace', '60');
            await click('demonstration');
            await page.waitForFunction((ended) => document.getElementById('status')?.textContent === ended, texts.stepper['demonstration-ended']);
        }],
    ];
    for (const [mode, reach, name] of modes) {
        await reach();
        await look(mode);
        if (name !== undefined) await shot(name);
    }
}
