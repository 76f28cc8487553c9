// The exercises the page offers, each written as a link as a teacher's
// would be, so that the engine reads them as it reads any other.

import { exerciseLink } from './link.js';

/**
 * The exercises the page offers, each a link and its title's text. Each
 * covers a rule or two; together they cover every rule of put and get,
 * capacity 1, and print's listing of the slots. Their titles and prompts
 * go in their links, which the engine reads as it reads any teacher's.
 * @param {(key: string) => string} say
 */
export const exercisesOf = (say) => [
    { capacity: 4, ops: [], practice: ['put 5', 'put 6', 'get'],
        title: say('exercises.fresh'), prompt: say('exercises.fresh-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'get'], practice: ['put 3', 'put 4'],
        title: say('exercises.wrap'), prompt: say('exercises.wrap-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'put 3'], practice: ['put 4', 'get', 'put 4'],
        title: say('exercises.full'), prompt: say('exercises.full-prompt') },
    { capacity: 3, ops: ['put 1'], practice: ['get', 'get'],
        title: say('exercises.empty'), prompt: say('exercises.empty-prompt') },
    { capacity: 3, ops: ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'], practice: ['get', 'get'],
        title: say('exercises.first-wraps'), prompt: say('exercises.first-wraps-prompt') },
    { capacity: 4, ops: ['put 1', 'put 2', 'put 3', 'get', 'get'], practice: ['get', 'put 9'],
        title: say('exercises.drained'), prompt: say('exercises.drained-prompt') },
    { capacity: 1, ops: [], practice: ['put 1', 'put 2', 'get', 'put 3'],
        title: say('exercises.capacity-one'), prompt: say('exercises.capacity-one-prompt') },
    { capacity: 5, ops: ['put 1', 'put 2', 'put 3', 'get'], practice: ['print', 'get', 'print'],
        title: say('exercises.print'), prompt: say('exercises.print-prompt') },
].map((exercise) => ({ title: exercise.title, prompt: exercise.prompt, fragment: exerciseLink(exercise) }));
