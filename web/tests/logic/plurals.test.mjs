// The page's counted texts take each language's own plural forms, as the
// browser's Intl.PluralRules chooses them: in Czech one for 1, another for
// 2 to 4 and a third for 0 and from 5 (22 too, as CLDR has it), in English
// one for 1 and another for the rest; and the page's notes say them so
// (present.js).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { stepNote } from '../../page/present.js';
import { createCatalogues } from '../../page/texts.js';

/** @param {string} language */
const catalogue = (language) => JSON.parse(readFileSync(new URL(`../../page/texts.${language}.json`, import.meta.url), 'utf8'));
const catalogues = createCatalogues([catalogue('en'), catalogue('cs')]);

/** A state whose last Undo brought `restored` steps back, as far as stepNote reads it. @param {number} restored */
const restoredState = (restored) => /** @type {any} */ ({ note: { dropped: 0, restored, step: 3 } });

describe('plural forms', () => {
    const cases = [
        { language: 'cs', restored: 1, said: 'Obnoven 1 krok.' },
        { language: 'cs', restored: 2, said: 'Obnoveny 2 kroky.' },
        { language: 'cs', restored: 4, said: 'Obnoveny 4 kroky.' },
        { language: 'cs', restored: 5, said: 'Obnoveno 5 kroků.' },
        { language: 'cs', restored: 22, said: 'Obnoveno 22 kroků.' },
        { language: 'en', restored: 1, said: 'Undo brought back 1 step.' },
        { language: 'en', restored: 3, said: 'Undo brought back 3 steps.' },
    ];
    for (const { language, restored, said } of cases) {
        test(`${restored} step${restored === 1 ? '' : 's'} brought back, in ${language}`, () => {
            assert.equal(stepNote(catalogues.textsIn(language), restoredState(restored)), said);
        });
    }

    test('the Czech forms of 2 to 4 and of 5 differ, and English has its own for 1 only', () => {
        const czech = catalogues.textsIn('cs');
        const [two, five] = [2, 5].map((count) => stepNote(czech, restoredState(count)).replace(/\d+/, 'N'));
        assert.notEqual(two, five);
        const english = catalogues.textsIn('en');
        const [one, many] = [1, 2].map((count) => stepNote(english, restoredState(count)).replace(/\d+/, 'N'));
        assert.notEqual(one, many);
        assert.equal(stepNote(english, restoredState(2)).replace(/\d+/, 'N'), stepNote(english, restoredState(7)).replace(/\d+/, 'N'));
    });
});
