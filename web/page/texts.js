// The page's texts, from the catalogue (texts.en.json or another
// language's). A text is named by its section and key, 'section.key',
// written out in each call of say or sayParts, where the build finds it
// (web/assemble.mjs). A text is a template: {name} stands for a value.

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

/**
 * The text `template` with each {name} filled in from `values`, as parts
 * for replaceChildren (a value may be nodes, which are copied). A value the
 * text names and the page does not give is a fault of the page.
 * @param {string} template
 * @param {TextValues} values
 * @returns {(string | Node)[]}
 */
export function fill(template, values) {
    /** @type {(string | Node)[]} */
    const parts = [];
    let at = 0;
    for (const match of template.matchAll(new RegExp(placeholder.source, 'g'))) {
        const [whole, name] = match;
        const value = values[name];
        if (value === undefined) throw new Error(`the text "${template}" names {${name}}, which is not given`);
        parts.push(template.slice(at, match.index));
        if (Array.isArray(value)) parts.push(...value.map((part) => (typeof part === 'string' ? part : part.cloneNode(true))));
        else parts.push(String(value));
        at = (match.index ?? 0) + whole.length;
    }
    parts.push(template.slice(at));
    return parts.filter((part) => part !== '');
}

/**
 * The catalogue's words: say gives a text filled in, sayParts the same as
 * parts (for values that are nodes), ruleTitle a rule's sentence.
 * @param {Catalogue} catalogue
 */
export function createTexts(catalogue) {
    /** @param {string} key */
    const textOf = (key) => {
        const [section, name] = key.split('.');
        const text = catalogue[section]?.[name];
        if (typeof text !== 'string') throw new Error(`the catalogue has no text ${key}`);
        return text;
    };
    /** @param {string} key @param {TextValues} [values] */
    const sayParts = (key, values = {}) => fill(textOf(key), values);
    /** @param {string} key @param {TextValues} [values] */
    const say = (key, values = {}) => sayParts(key, values).join('');
    /** @param {string} rule */
    const ruleTitle = (rule) => catalogue.rules[rule] ?? rule;
    /**
     * The template for a refusal of `kind` from `from`: one text for every
     * source, or one for each.
     * @param {string} kind @param {string} from
     */
    const refusalTemplate = (kind, from) => {
        const entry = catalogue.refusals[kind];
        return typeof entry === 'string' ? entry : entry[from];
    };
    return { say, sayParts, fill, ruleTitle, refusalTemplate, catalogue };
}

/** @typedef {ReturnType<typeof createTexts>} Texts */
