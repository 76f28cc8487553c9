// The page's texts, from its catalogues (texts.en.json, texts.cs.json): one
// catalogue a language, all of them inlined in the page; the page speaks the
// one of its state's language.
// A text is named by its section and key, 'section.key', written out in each
// call of say, sayParts or sayCount, where the build finds it
// (web/assemble.mjs). A text is a template: {name} stands for a value.
//
// A text that changes with a number is said by sayCount: its catalogue holds
// either one text for every number under its key, or one for each plural form
// its language has for whole numbers, under the key and -one, -few or -many
// (English: -one and -many; Czech: -one, -few for 2 to 4, -many). The forms
// are the language's own, as the browser's Intl.PluralRules gives them.
//
// A catalogue's text is plain: its language's typography (Czech: a no-break
// space after a one-letter word, numbers with a minus sign and their digits
// in groups) is set here, as the text is said, on the text and on the
// numbers it is given.

/** A placeholder: a name of lower-case letters in braces. The page fills
 * exactly these, and the build accepts no other braces in a text. */
export const placeholder = /\{([a-z]+)\}/;

/** Anything in braces, which the build checks against `placeholder`. */
export const anyBraces = /\{[^{}]*\}/g;

/**
 * @typedef {string | number | boolean | (string | Node)[]} TextValue  a text, a number, a truth, or parts (texts and nodes)
 * @typedef {Record<string, TextValue>} TextValues
 * @typedef {Record<string, any>} Catalogue  the catalogue's sections
 */

/** The suffix of a plural form, by Intl.PluralRules' category. @type {Record<string, string>} */
const suffixOf = { zero: 'zero', one: 'one', two: 'two', few: 'few', many: 'many', other: 'many' };

/**
 * The suffix of the plural form `language` uses for the whole number `count`.
 * @param {string} language
 * @param {number} count
 */
export const pluralForm = (language, count) => suffixOf[new Intl.PluralRules(language).select(count)];

/**
 * Every suffix of a plural form `language` uses for whole numbers, in the
 * order zero, one, two, few, many.
 * @param {string} language
 */
export function pluralForms(language) {
    const rules = new Intl.PluralRules(language);
    const used = new Set(Array.from({ length: 1001 }, (_, count) => suffixOf[rules.select(count)]));
    return Object.values(suffixOf).filter((suffix, index, all) => used.has(suffix) && all.indexOf(suffix) === index);
}

/**
 * How a language sets its texts: `text` gives a catalogue's plain text its
 * spaces, `number` writes a number given as a value.
 * @typedef {{ text: (text: string) => string, number: (number: number) => string }} Typography
 */

/** As the catalogue has it, numbers as JavaScript writes them. @type {Typography} */
export const plainTypography = { text: (text) => text, number: String };

/**
 * A one-letter word (a preposition or conjunction: k, s, v, z, o, u, a, i,
 * capitals too) and the ordinary space after it, which Czech typesetting
 * never breaks: a line does not end in one.
 */
export const oneLetterWord = /(?<![\p{L}\p{N}\p{M}_\-./])([ksvzouaiKSVZOUAI]) /gu;

/** The no-break space. */
export const noBreakSpace = '\u00a0';

/**
 * A number the Czech way: a minus sign (U+2212), not a hyphen; the digits
 * of a number of more than four in groups of three, apart by no-break
 * spaces (-2147483648 is −2 147 483 648, 20000 is 20 000); a decimal comma.
 * A number written in a catalogue's text is set the same way.
 * @param {number} number
 */
export function czechNumber(number) {
    const [whole, fraction] = String(Math.abs(number)).split('.');
    return `${number < 0 ? minusSign : ''}${groupedDigits(whole)}${fraction === undefined ? '' : `,${fraction}`}`;
}

/** The minus sign. */
const minusSign = '\u2212';

/** Digits of more than four in groups of three, apart by no-break spaces. @param {string} digits */
const groupedDigits = (digits) => (digits.length > 4 ? digits.replace(/\B(?=(\d{3})+$)/g, noBreakSpace) : digits);

/**
 * A Czech text's own spaces and numbers: a no-break space after each
 * one-letter word, a minus sign before a negative number (-1 is −1), long
 * numbers in groups.
 * @param {string} text
 */
const czechText = (text) => text.replace(oneLetterWord, `$1${noBreakSpace}`)
    .replace(/(?<![\p{L}\p{N}-])-(?=\d)/gu, minusSign)
    .replace(/(?<![\p{N},.])\d{5,}(?!\p{N})/gu, groupedDigits);

/** Each language's typography that is not the plain one. @type {Record<string, Typography>} */
const typographies = {
    cs: { text: czechText, number: czechNumber },
};

/**
 * The typography of `language`.
 * @param {string} language
 * @returns {Typography}
 */
export const typographyOf = (language) => typographies[language] ?? plainTypography;

/**
 * The text `template` with each {name} filled in from `values`, as parts
 * for replaceChildren (a value may be nodes, which are copied), the
 * template's spaces and the numbers set by `typography`. A value the text
 * names and the page does not give is a fault of the page.
 * @param {string} template
 * @param {TextValues} values
 * @param {Typography} [typography]
 * @returns {(string | Node)[]}
 */
export function fill(template, values, typography = plainTypography) {
    /** @type {(string | Node)[]} */
    const parts = [];
    const text = typography.text(template);
    let at = 0;
    for (const match of text.matchAll(new RegExp(placeholder.source, 'g'))) {
        const [whole, name] = match;
        const value = values[name];
        if (value === undefined) throw new Error(`the text "${template}" names {${name}}, which is not given`);
        parts.push(text.slice(at, match.index));
        if (Array.isArray(value)) parts.push(...value.map((part) => (typeof part === 'string' ? part : part.cloneNode(true))));
        else parts.push(typeof value === 'number' ? typography.number(value) : String(value));
        at = (match.index ?? 0) + whole.length;
    }
    parts.push(text.slice(at));
    return parts.filter((part) => part !== '');
}

/**
 * The words of one catalogue: say gives a text filled in, sayParts the same
 * as parts (for values that are nodes), sayCount the form of a text for a
 * number, ruleTitle a rule's sentence, refusalTemplate the words of a
 * refusal.
 * @param {Catalogue} catalogue
 */
export function createTexts(catalogue) {
    const language = String(catalogue.language);
    const typography = typographyOf(language);
    /** @param {string} key */
    const textOf = (key) => {
        const [section, name] = key.split('.');
        const text = catalogue[section]?.[name];
        if (typeof text !== 'string') throw new Error(`the catalogue ${language} has no text ${key}`);
        return text;
    };
    /** @param {string} template @param {TextValues} [values] */
    const fillIn = (template, values = {}) => fill(template, values, typography);
    /** @param {string} key @param {TextValues} [values] */
    const sayParts = (key, values = {}) => fillIn(textOf(key), values);
    /** @param {string} key @param {TextValues} [values] */
    const say = (key, values = {}) => sayParts(key, values).join('');
    /**
     * The text `key` in its form for `count`: the one text for every
     * number, or the form the language uses for it.
     * @param {string} key @param {number} count @param {TextValues} [values]
     */
    const sayCount = (key, count, values = {}) => {
        const [section, name] = key.split('.');
        const forms = catalogue[section] ?? {};
        return fillIn(typeof forms[name] === 'string' ? forms[name] : textOf(`${key}-${pluralForm(language, count)}`), values).join('');
    };
    /** @param {string} rule */
    const ruleTitle = (rule) => typography.text(catalogue.rules[rule] ?? rule);
    /**
     * The template for a refusal of `kind` from `from`: one text for every
     * source, or one for each.
     * @param {string} kind @param {string} from
     */
    const refusalTemplate = (kind, from) => {
        const entry = catalogue.refusals[kind];
        return typeof entry === 'string' ? entry : entry[from];
    };
    return { say, sayParts, sayCount, fill: fillIn, ruleTitle, refusalTemplate, catalogue, language };
}

/** @typedef {ReturnType<typeof createTexts>} Texts */

/**
 * The page's catalogues, one a language, the first the page's own when
 * nothing chooses another: the words of each language, which the state's
 * language chooses (textsIn), and every language, the page's own first.
 * @param {Catalogue[]} catalogues
 */
export function createCatalogues(catalogues) {
    /** @type {Map<string, Texts>} */
    const byLanguage = new Map(catalogues.map((catalogue) => [String(catalogue.language), createTexts(catalogue)]));
    return {
        languages: [...byLanguage.keys()],
        /**
         * The words of `language`.
         * @param {string} language
         */
        textsIn(language) {
            const texts = byLanguage.get(language);
            if (texts === undefined) throw new Error(`the page is not written in ${language}`);
            return texts;
        },
    };
}

/** @typedef {ReturnType<typeof createCatalogues>} Catalogues */

/**
 * The language the page opens in when its link names none: the first of the
 * browser's languages (most preferred first) that the page is written in,
 * by its primary subtag (cs-CZ is cs), else the page's own.
 * @param {readonly string[]} preferred  navigator.languages
 * @param {readonly string[]} languages  the page's, its own first
 */
export function browserLanguage(preferred, languages) {
    for (const tag of preferred) {
        const primary = tag.toLowerCase().split('-')[0];
        if (languages.includes(primary)) return primary;
    }
    return languages[0];
}
