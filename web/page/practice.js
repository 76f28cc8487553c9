// Practice: predict before you see. With practice on, an operation asked
// for on the page does not run at once: the learner first says what it will
// do (refused or not; for a put the slot written, for a get the value, and
// first, last and count after; for print how many slots it lists as
// removed and as never written), then the operation runs in the engine and
// its answer stands beside the prediction, with the rule that fired. The
// right answer is always the engine's row; nothing is worked out here.
//
// An exercise is a link: a scenario to start from (ops) and the operations
// to predict (practice), e.g. #capacity=3&ops=put+1,put+2&practice=put+3,put+4.
'use strict';

// The page's side (page.js): run(words) runs an operation and returns the
// engine's answer; ruleTitle(rule) says the rule in words; say(key, values)
// gives a text of the catalogue; announce(text) tells a screen reader;
// copy(text, element, selectedNote) puts a text on the clipboard;
// scenario() gives the capacity, the operations and the step in view.
window.createPractice = (page) => {
    const byId = (id) => document.getElementById(id);
    const { say } = page;

    // Each exercise covers a rule or two; together they cover every rule of
    // put and get, capacity 1, and print's listing of the slots.
    const exercises = [
        { title: say('exercises.fresh'), capacity: 4, ops: [], practice: ['put 5', 'put 6', 'get'] },
        { title: say('exercises.wrap'), capacity: 3, ops: ['put 1', 'put 2', 'get'], practice: ['put 3', 'put 4'] },
        { title: say('exercises.full'), capacity: 3, ops: ['put 1', 'put 2', 'put 3'], practice: ['put 4', 'get', 'put 4'] },
        { title: say('exercises.empty'), capacity: 3, ops: ['put 1'], practice: ['get', 'get'] },
        { title: say('exercises.first-wraps'), capacity: 3, ops: ['put 1', 'put 2', 'put 3', 'get', 'get', 'put 4'], practice: ['get', 'get'] },
        { title: say('exercises.drained'), capacity: 4, ops: ['put 1', 'put 2', 'put 3', 'get', 'get'], practice: ['get', 'put 9'] },
        { title: say('exercises.capacity-one'), capacity: 1, ops: [], practice: ['put 1', 'put 2', 'get', 'put 3'] },
        { title: say('exercises.print'), capacity: 5, ops: ['put 1', 'put 2', 'put 3', 'get'], practice: ['print', 'get', 'print'] },
    ];

    // What the learner predicts for each kind of operation, where the
    // engine's row holds the answer, and what the page says when it is left
    // out.
    const held = (row, state) => row.slots.filter((slot) => slot.state === state).length;
    const questions = {
        outcome: { label: say('practice.outcome'), missing: say('practice.missing-outcome'), engine: (row) => (row.accepted ? 'done' : 'refused') },
        slot: { label: say('practice.slot'), missing: say('practice.missing-slot'), engine: (row) => row.slot, onlyIfDone: true },
        value: { label: say('practice.value'), missing: say('practice.missing-value'), engine: (row) => row.value, onlyIfDone: true },
        first: { label: say('practice.first'), missing: say('practice.missing-first'), engine: (row) => row.first },
        last: { label: say('practice.last'), missing: say('practice.missing-last'), engine: (row) => row.last },
        count: { label: say('practice.count'), missing: say('practice.missing-count'), engine: (row) => row.count },
        removed: { label: say('practice.removed'), missing: say('practice.missing-removed'), engine: (row) => held(row, 'removed') },
        never: { label: say('practice.never'), missing: say('practice.missing-never'), engine: (row) => held(row, 'never-written') },
    };
    // An answer as the verdict shows it: the outcome in words, a number as it is.
    const outcomeWords = { done: () => say('practice.done'), refused: () => say('practice.refused') };
    const shownAnswer = (name, answer) => {
        if (answer === undefined) return say('verdict.not-said');
        return name === 'outcome' ? outcomeWords[answer]() : String(answer);
    };
    const asked = {
        put: ['outcome', 'slot', 'first', 'last', 'count'],
        get: ['outcome', 'value', 'first', 'last', 'count'],
        print: ['count', 'removed', 'never'],
    };

    let on = false;
    let pending = null; // the operation's words while its prediction is asked for
    let exercise = null; // { title, practice, next, right } while one runs
    const score = { right: 0, made: 0 };

    const kindOf = (words) => words.split(' ')[0];

    function setOn(value) {
        on = value;
        byId('practise').setAttribute('aria-pressed', String(on));
        document.body.classList.toggle('practising', on);
        if (!on) {
            pending = null;
            exercise = null;
            byId('prediction').hidden = true;
        }
        drawScore();
    }

    // The form for one operation: the outcome as two choices, each number
    // as a field of its own.
    function ask(words) {
        // Another operation than the exercise's next leaves the exercise.
        if (exercise && words !== exercise.practice[exercise.next]) exercise = null;
        pending = words;
        const form = byId('prediction');
        byId('prediction-legend').textContent = exercise
            ? say('practice.question-in-exercise',
                { title: exercise.title, number: exercise.next + 1, total: exercise.practice.length, operation: words })
            : say('practice.question', { operation: words });
        const kind = kindOf(words);
        for (const [name] of Object.entries(questions)) {
            byId(`predict-${name}-part`).hidden = !asked[kind].includes(name);
        }
        for (const input of form.querySelectorAll('input[type="text"]')) input.value = '';
        for (const input of form.querySelectorAll('input[type="radio"]')) input.checked = false;
        byId('prediction-problem').textContent = '';
        byId('verdict').hidden = true;
        form.hidden = false;
        form.querySelector('.predict-part:not([hidden]) input').focus();
    }

    // The learner's answers, or what to say of the first one left out.
    function readPrediction() {
        const prediction = {};
        for (const name of asked[kindOf(pending)]) {
            const doneOnly = questions[name].onlyIfDone;
            if (name === 'outcome') {
                const chosen = byId('prediction').querySelector('input[name="outcome"]:checked');
                if (!chosen) return { missing: questions.outcome.missing };
                prediction.outcome = chosen.value;
            } else if (!(doneOnly && prediction.outcome === 'refused')) {
                const text = byId(`predict-${name}`).value.trim();
                if (!/^-?\d+$/.test(text)) return { missing: questions[name].missing, field: `predict-${name}` };
                prediction[name] = Number(text);
            }
        }
        return { prediction };
    }

    // Runs the operation and sets the engine's answer beside the prediction.
    function check() {
        const { prediction, missing, field } = readPrediction();
        if (!prediction) {
            byId('prediction-problem').textContent = missing;
            if (field) byId(field).focus();
            return;
        }
        const words = pending;
        const reply = page.run(words, { keepAddress: exercise !== null });
        if (reply.refusal) return; // the page shows why it did not run
        pending = null;
        byId('prediction').hidden = true;
        const marks = judge(words, prediction, reply.row);
        const right = marks.every((mark) => mark.right);
        score.made += 1;
        if (right) score.right += 1;
        if (exercise) {
            exercise.next += 1;
            if (right) exercise.right += 1;
        }
        drawVerdict(words, marks, right, reply.row);
        drawScore();
    }

    // Each question's prediction beside the engine's answer. A slot or a
    // value is asked only of an operation that is done.
    function judge(words, prediction, row) {
        const done = row.accepted;
        return asked[kindOf(words)]
            .filter((name) => !(questions[name].onlyIfDone && !done))
            .map((name) => {
                const engine = questions[name].engine(row);
                const you = prediction[name];
                return { name, label: questions[name].label, you: shownAnswer(name, you), engine: shownAnswer(name, engine), right: you === engine };
            });
    }

    // The verdict as a table, a row a question: what the learner said, what
    // the engine did, and the mark in words.
    function drawVerdict(words, marks, right, row) {
        byId('verdict-caption').textContent = right ? say('verdict.all-right', { operation: words }) : say('verdict.not-all-right', { operation: words });
        byId('verdict-body').replaceChildren(...marks.map((mark) => {
            const line = document.createElement('tr');
            const question = document.createElement('th');
            question.scope = 'row';
            question.textContent = mark.label;
            line.append(question);
            for (const text of [mark.you, mark.engine, mark.right ? say('verdict.right') : say('verdict.wrong')]) {
                const cell = document.createElement('td');
                cell.textContent = text;
                line.append(cell);
            }
            line.lastChild.className = mark.right ? 'right' : 'wrong';
            return line;
        }));
        byId('verdict-rule').textContent = row.rule ? say('verdict.rule', { rule: page.ruleTitle(row.rule) }) : say('verdict.print');
        const next = exercise?.practice[exercise.next];
        byId('next-prediction').hidden = !next;
        byId('next-prediction').textContent = next ? say('verdict.next', { operation: next }) : '';
        byId('exercise-end').textContent = exercise && !next
            ? say('verdict.exercise-done', { right: exercise.right, total: exercise.practice.length }) : '';
        byId('verdict').hidden = false;
        page.announce(heardVerdict(words, marks, right));
        if (next) byId('next-prediction').focus();
    }

    // What a screen reader hears of the verdict drawn.
    function heardVerdict(words, marks, right) {
        const values = {
            operation: words,
            marks: marks.map((mark) => say('verdict.heard-mark', { question: mark.label, you: mark.you, engine: mark.engine }))
                .join(say('verdict.heard-marks-joiner')),
            rule: byId('verdict-rule').textContent,
            end: byId('exercise-end').textContent,
        };
        return right ? say('verdict.heard-right', values) : say('verdict.heard-wrong', values);
    }

    function drawScore() {
        const { right, made } = score;
        if (!on) byId('practice-score').textContent = '';
        else if (made === 1) byId('practice-score').textContent = say('practice.score-one', { right, made });
        else byId('practice-score').textContent = say('practice.score-many', { right, made });
    }

    // The link of an exercise: the operations up to the step in view as the
    // scenario, those after it to predict; at the last step, all of them
    // from a fresh queue.
    function exerciseFragment(capacity, operations, step) {
        const join = (list) => list.map((words) => words.replace(' ', '+')).join(',');
        const [ops, practice] = step < operations.length
            ? [operations.slice(0, step), operations.slice(step)] : [[], operations];
        return `capacity=${capacity}${ops.length ? `&ops=${join(ops)}` : ''}&practice=${join(practice)}`;
    }

    function drawExercises() {
        const base = location.href.replace(/#.*$/, '');
        byId('exercise-list').replaceChildren(...exercises.map((item) => {
            const entry = document.createElement('li');
            const link = document.createElement('a');
            link.href = `${base}#${exerciseFragment(item.capacity, [...item.ops, ...item.practice], item.ops.length)}`;
            link.textContent = item.title;
            entry.append(link);
            return entry;
        }));
    }

    // An exercise's link, once its scenario is loaded: practice goes on and
    // the first prediction is asked for.
    function startExercise(practice) {
        const known = exercises.find((item) => item.practice.join() === practice.join());
        setOn(true);
        exercise = { title: known ? known.title : say('practice.from-link'), practice, next: 0, right: 0 };
        drawScore();
        ask(practice[0]);
    }

    function connect() {
        byId('practise').addEventListener('click', () => setOn(!on));
        byId('prediction').addEventListener('submit', (event) => {
            event.preventDefault();
            check();
        });
        byId('prediction-cancel').addEventListener('click', () => {
            pending = null;
            byId('prediction').hidden = true;
        });
        byId('next-prediction').addEventListener('click', () => ask(exercise.practice[exercise.next]));
        byId('copy-exercise').addEventListener('click', () => {
            const { capacity, operations, step } = page.scenario();
            const link = `${location.href.replace(/#.*$/, '')}#${exerciseFragment(capacity, operations, step)}`;
            byId('exercise-link').textContent = link;
            page.copy(link, byId('exercise-link'), say('practice.link-selected', { text: link }));
        });
        drawExercises();
    }

    connect();
    return {
        get on() { return on; },
        ask,
        startExercise,
        // A new scenario that is not an exercise ends the one that ran.
        leaveExercise() {
            exercise = null;
            pending = null;
            byId('prediction').hidden = true;
            byId('verdict').hidden = true;
            drawScore();
        },
    };
};
