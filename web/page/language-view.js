// The language's part of the page: every text of the template in the
// language in view (each marked with its key by the page's build), the
// README's account in it, and the links to the page in the others.

import { pageBase } from './elements.js';
import { address as addressOf } from './link.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */

/**
 * @param {ViewContext} context
 * @param {string} version  the version the template's texts name
 * @param {(language: string) => void} drawExercises  the exercises' links, drawn again in the language
 */
export function createLanguageView({ elements, catalogues }, version, drawExercises) {
    let drawnLanguage = catalogues.languages[0]; // the template's texts are in the first catalogue's
    // The template's elements with a text in an attribute (data-text-NAME
    // holds its key), found once.
    const labelled = [...document.querySelectorAll('*')].filter((element) => element.getAttributeNames().some((name) => name.startsWith('data-text-')));

    /**
     * Every text of the page in `language`: the template's (each marked with
     * its key by the page's build), the README's account in that language
     * and the exercises' links; every other text is drawn again by the
     * render that follows. What the status line said is gone with its
     * language.
     * @param {string} language
     */
    function showLanguage(language) {
        const { say } = catalogues.textsIn(language);
        drawnLanguage = language;
        document.documentElement.lang = language;
        for (const element of document.querySelectorAll('[data-text]')) {
            if (element instanceof HTMLElement) element.replaceChildren(...templateParts(say(element.dataset.text ?? '', { version })));
        }
        for (const element of labelled) {
            for (const name of element.getAttributeNames().filter((each) => each.startsWith('data-text-'))) {
                element.setAttribute(name.slice('data-text-'.length), say(element.getAttribute(name) ?? '', { version }).replace(/`/g, ''));
            }
        }
        for (const account of document.querySelectorAll('.account-text')) {
            if (account instanceof HTMLElement) account.hidden = account.dataset.language !== language;
        }
        drawExercises(language);
        elements.status.textContent = '';
    }

    /**
     * A text of the template as parts: its `code` as code elements.
     * @param {string} text
     */
    function templateParts(text) {
        return text.split('`').map((part, index) => {
            if (index % 2 === 0) return part;
            const code = document.createElement('code');
            code.textContent = part;
            return code;
        }).filter((part) => part !== '');
    }

    /**
     * The page's languages, each named in itself: the one in view marked
     * current, each other a link to the address in it.
     * @param {PageState} state
     */
    function drawLanguageLinks(state) {
        elements.languages.replaceChildren(...catalogues.languages.map((language) => {
            const entry = document.createElement('li');
            const current = language === state.language;
            const name = document.createElement(current ? 'span' : 'a');
            name.lang = language;
            name.dataset.language = language;
            name.textContent = catalogues.textsIn(language).say('languages.own-name');
            if (name instanceof HTMLAnchorElement) {
                name.hreflang = language;
                name.href = `${pageBase()}#${addressOf(state, language)}`;
            } else {
                name.setAttribute('aria-current', 'true');
                entry.className = 'current';
            }
            entry.append(name);
            return entry;
        }));
    }

    return { showLanguage, drawLanguageLinks, drawnLanguage: () => drawnLanguage };
}
