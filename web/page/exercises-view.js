// The exercises' part of the page: the page's own exercises and Start here,
// each a link in the language in view, the one running marked (or one from
// elsewhere listed by its title while it runs), and Copy as exercise's form.

import { pageBase, withControlPictures } from './elements.js';
import { exercisesOf } from './exercises.js';
import { exercisePart, inLanguage, scenarioPart } from './link.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('./view.js').ViewContext} ViewContext */
/** @typedef {import('./texts.js').Texts} Texts */

/**
 * @param {ViewContext} context
 * @param {(texts: Texts, refusal: import('./engine.js').Refusal) => (string | Node)[]} refusalWords  a refusal in the catalogue's words
 */
export function createExercisesView({ elements, catalogues, textsOf, drawn }, refusalWords) {

    /**
     * The exercises' links, Start here the first of them, each in the
     * language in view. The exercise in progress chosen again starts again:
     * its address is the same, so the browser would not say so, and `choose`
     * is called with its link.
     * @param {(fragment: string) => void} choose
     * @param {string} language  the language in view
     */
    function bindExercises(choose, language) {
        /** @param {MouseEvent} event */
        const chosen = (event) => {
            const link = event.target instanceof Element ? event.target.closest('a') : null;
            if (!(link instanceof HTMLAnchorElement) || link.hash === '' || location.hash !== link.hash) return;
            event.preventDefault();
            choose(link.hash.slice(1));
        };
        elements.startHere.addEventListener('click', chosen);
        elements.exerciseList.addEventListener('click', chosen);
        drawExercises(language);
    }

    /** The exercises' links drawn: the page's, then one for an exercise from elsewhere. @type {HTMLAnchorElement[]} */
    let exerciseLinks = [];
    /** @type {HTMLAnchorElement | null} */
    let otherExercise = null;
    /** The address of a link in `language`. @param {string} fragment @param {string} language */
    const address = (fragment, language) => `${pageBase()}#${inLanguage(fragment, language)}`;
    /** A link's fragment as the exercise is known, without its language. @param {HTMLAnchorElement} link */
    const ownOf = (link) => exercisePart(link.hash.slice(1));

    // The exercises' links in `language`, and a place for the link of an
    // exercise from elsewhere while it runs.
    /** @param {string} language */
    function drawExercises(language) {
        const exercises = exercisesOf(catalogues.textsIn(language).say);
        elements.startHere.href = address(exercises[0].fragment, language);
        /** @param {string} fragment @param {string} title */
        const entryOf = (fragment, title) => {
            const entry = document.createElement('li');
            const link = document.createElement('a');
            link.href = address(fragment, language);
            // A title alone, in the direction of its own script.
            link.dir = 'auto';
            link.textContent = withControlPictures(title);
            entry.append(link);
            return { entry, link };
        };
        const listed = exercises.map((item) => entryOf(item.fragment, item.title));
        const other = entryOf('', '');
        other.entry.hidden = true;
        exerciseLinks = listed.map(({ link }) => link);
        otherExercise = other.link;
        elements.exerciseList.replaceChildren(...listed.map(({ entry }) => entry), other.entry);
    }

    // The exercise running marked in the list; one from elsewhere (a
    // teacher's link, or the page's in another language) listed by its
    // title while it runs.
    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawRunningExercise(state, relabel) {
        const exercise = state.practice.exercise;
        const previous = drawn();
        if (otherExercise === null || (!relabel && previous !== null && previous.practice.exercise?.fragment === exercise?.fragment)) return;
        const texts = textsOf(state);
        const fragment = exercise ? shownExercise(texts, exercise).fragment : null;
        for (const link of exerciseLinks) link.toggleAttribute('aria-current', fragment !== null && ownOf(link) === fragment);
        const fromElsewhere = exercise !== null && fragment === null;
        const entry = /** @type {HTMLElement} */ (otherExercise.parentElement);
        entry.hidden = !fromElsewhere;
        otherExercise.toggleAttribute('aria-current', fromElsewhere);
        if (fromElsewhere && exercise !== null) {
            otherExercise.href = address(exercise.fragment, state.language);
            otherExercise.textContent = withControlPictures(exercise.title || texts.say('practice.from-link'));
        }
    }

    /**
     * An exercise as the page shows it: one of the page's own, known by its
     * scenario, with its title in the language in view, when its link
     * gives neither title nor prompt, or the title the page gives it in one
     * of its languages (its prompt in the language in view too), and its
     * fragment in the list; else the link's own title and prompt (an
     * untitled teacher's exercise from a link), and no fragment of the list.
     * @param {Texts} texts  the words of the language in view
     * @param {import('./state.js').Exercise} exercise
     * @returns {{ title: string, prompt: string, fragment: string | null }}
     */
    function shownExercise({ say }, exercise) {
        const own = exercisesOf(say);
        const index = own.findIndex((item) => scenarioPart(item.fragment) === scenarioPart(exercise.fragment));
        if (index >= 0) {
            const titles = catalogues.languages.map((language) => exercisesOf(catalogues.textsIn(language).say)[index].title);
            if (exercise.title === '' && exercise.prompt === '') return { title: own[index].title, prompt: '', fragment: own[index].fragment };
            if (titles.includes(exercise.title)) return { ...own[index] };
        }
        return { title: exercise.title || say('practice.from-link'), prompt: exercise.prompt, fragment: null };
    }

    // Copy as exercise's form: the hints give the engine's limits; what
    // the engine refused of the link is said, at the field it is about.
    /** @param {PageState} state @param {boolean} relabel  whether only the language changed */
    function drawCopyForm(state, relabel) {
        const { copyForm, session } = state;
        const previous = drawn()?.copyForm;
        const texts = textsOf(state);
        const { say } = texts;
        elements.exerciseForm.hidden = !copyForm.open;
        // A form opened for another link: the note of the last one goes.
        if (copyForm.open) elements.exerciseCopied.hidden = true;
        if (session !== null && (relabel || previous?.open !== copyForm.open)) {
            elements.exerciseTitleHint.textContent = say('exercises.title-hint', { limit: session.limits.longestTitle });
            elements.exercisePromptHint.textContent = say('exercises.prompt-hint', { limit: session.limits.longestPrompt });
        }
        if (!relabel && previous?.refusal === copyForm.refusal && previous?.open === copyForm.open) return;
        elements.exerciseFormProblem.replaceChildren(...(copyForm.refusal ? refusalWords(texts, copyForm.refusal) : []));
        if (relabel) return;
        if (copyForm.refusal) (copyForm.refusal.kind === 'link-prompt-too-long' ? elements.exercisePromptText : elements.exerciseTitle).focus();
        else if (copyForm.open && !previous?.open) elements.exerciseTitle.focus();
    }

    return { bindExercises, drawExercises, drawRunningExercise, shownExercise, drawCopyForm };
}
