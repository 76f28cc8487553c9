// The bridge to the engine: the project's C++ compiled to WebAssembly
// (createQueueEngine). Texts go in as UTF-8 bytes and a length, each answer
// comes back as JSON text. Nothing about the ring is decided here.

/**
 * A refusal, as values the page words from its catalogue.
 * @typedef {{ kind: string, from: string, word?: string, cut?: boolean, [field: string]: any }} Refusal
 *
 * A slot of a row, and a row of the session: 0 is the fresh queue, then one
 * per operation.
 * @typedef {{ value: number, state: 'held' | 'removed' | 'never-written' }} Slot
 * @typedef {{ index: number, kind: string, accepted: boolean, value: number, rule: string, slot: number,
 *   first: number, last: number, count: number, label: string, operation: string, slots: Slot[] }} Row
 *
 * A line of the Trace (header, a row, or a print's report) and of Program output.
 * @typedef {{ row: number, kind: 'header' | 'row' | 'report', text: string }} TraceLine
 * @typedef {{ row: number, key: string, text: string, gloss: string }} OutputLine
 *
 * @typedef {{ smallestCapacity: number, largestCapacity: number, smallestValue: number, largestValue: number,
 *   longestTitle: number, longestPrompt: number, longestNumberPredicted: number, [name: string]: number }} Limits
 *
 * The engine's answer to a call that may change the session (web/engine/engine.h).
 * @typedef {{ refusal: Refusal | null, changed: boolean, reset: boolean, rewrite: boolean, added: boolean,
 *   undoable: boolean, dropped: number, restored: number, capacity: number, steps: number, digits: number,
 *   valueWidth: number, limits: Limits, operation: string, row: Row, trace: TraceLine[], output: OutputLine[],
 *   practice: string[], title: string, prompt: string, language: string,
 *   predicted: import('./practice.js').Prediction[], view: string, step: number | null, mode: string, vote: boolean,
 *   question: string, said: { step: number, prediction: import('./practice.js').Prediction }[] }} Answer
 *
 * @typedef {{ trace: TraceLine[], output: OutputLine[] }} Lines
 */

/**
 * The engine's calls, over the module createQueueEngine gave.
 * @param {any} module
 */
export function connectEngine(module) {
    /** @param {number} pointer */
    const answer = (pointer) => JSON.parse(module.UTF8ToString(pointer));

    // The browser's encoder makes the text well-formed first: a lone
    // surrogate typed or pasted reaches the engine as U+FFFD.
    const encoder = new TextEncoder();

    /**
     * Calls `use` with the text's bytes in the engine's memory and gives
     * what it gives, or null when they cannot be put there.
     * @template T
     * @param {string} text
     * @param {(pointer: number, length: number) => T} use
     * @returns {T | null}
     */
    function withBytes(text, use) {
        const bytes = encoder.encode(text);
        const pointer = module._malloc(bytes.length + 1);
        if (pointer === 0) return null;
        try {
            module.HEAPU8.set(bytes, pointer);
            module.HEAPU8[pointer + bytes.length] = 0;
            return use(pointer, bytes.length);
        } finally {
            module._free(pointer);
        }
    }

    /**
     * The answer of the call `use` makes with the text, or the refusal of a
     * page that ran out of memory.
     * @param {string} text
     * @param {(pointer: number, length: number) => number} use
     * @returns {Answer}
     */
    const withText = (text, use) => {
        const pointer = withBytes(text, use);
        return pointer === null || pointer === 0 ? outOfMemory() : answer(pointer);
    };

    // The engine's own answer to any call when memory runs out, asked for
    // through a call that needs no memory of the page's.
    const outOfMemory = () => ({ ...answer(module._queueSession()), changed: false,
        refusal: { kind: 'out-of-memory', from: 'any' } });

    return {
        /** @returns {Answer} */
        session: () => answer(module._queueSession()),
        /** @param {string} capacity @returns {Answer} */
        newQueue: (capacity) => withText(capacity, (pointer, length) => module._queueNew(pointer, length)),
        /** @param {string} value @returns {Answer} */
        put: (value) => withText(value, (pointer, length) => module._queuePut(pointer, length)),
        /** @returns {Answer} */
        get: () => answer(module._queueGet()),
        /** @returns {Answer} */
        print: () => answer(module._queuePrint()),
        /** @returns {Answer} */
        undo: () => answer(module._queueUndo()),
        /** @param {string} fragment @returns {Answer} */
        openLink: (fragment) => withText(fragment, (pointer, length) => module._queueOpenLink(pointer, length)),
        /**
         * A link read as openLink reads it, and not opened: what it would refuse, if anything.
         * @param {string} fragment @returns {{ refusal: Refusal | null }}
         */
        checkLink: (fragment) => withText(fragment, (pointer, length) => module._queueCheckLink(pointer, length)),
        /** @param {number} step */
        continueFrom: (step) => module._queueContinueFrom(step),
        /** @returns {number} the demonstration's steps */
        startDemonstration: () => module._queueDemonstrationStart(),
        /** @param {number} step @returns {Answer} */
        demonstrationStep: (step) => answer(module._queueDemonstrationStep(step)),
        /** @param {number} index @returns {Row} */
        row: (index) => answer(module._queueRow(index)),
        /** @param {number} from @param {number} to @returns {Lines} */
        lines: (from, to) => answer(module._queueLines(from, to)),
        /** @returns {string[]} */
        operations: () => answer(module._queueOperations()),
        /** The keys a link may hold, as the engine reads them. @returns {string[]} */
        linkKeys: () => answer(module._queueLinkKeys()),
        /**
         * An operation asked for by its kind (and a put's Value), checked as
         * it would run, without running it: a refusal, or its words.
         * @param {string} kind @param {string} value
         * @returns {Answer}
         */
        ask: (kind, value) => withText(kind, (kindPointer, kindLength) =>
            withBytes(value, (pointer, length) => module._queueAsk(kindPointer, kindLength, pointer, length)) ?? 0),
        /** An operation by its words, as the engine gave them. @param {string} words @returns {Answer} */
        run: (words) => withText(words, (pointer, length) => module._queueRun(pointer, length)),
    };
}

/** @typedef {ReturnType<typeof connectEngine>} Engine */
