# bash completion for velotar-cli
_velotar_cli() {
    local cur prev command options
    COMPREPLY=()
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}

    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "ports show convert diff read verify program report --help --version" -- "$cur"))
        return
    fi

    case $prev in
        -p|--port)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
            return ;;
        -o|--output|--notes|--base)
            if [[ $command == report ]]; then
                COMPREPLY=($(compgen -f -X '!*.pdf' -- "$cur") $(compgen -d -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
            fi
            return ;;
        --ports)
            COMPREPLY=($(compgen -W "usb" -- "$cur"))
            return ;;
        --set)
            return ;;
        --backup)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --log)
            COMPREPLY=($(compgen -f -X '!*.csv' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
    esac

    case $command in
        ports) options="--json --quiet -q --help -h" ;;
        show) options="--json --help -h" ;;
        convert) options="--base --strict --help -h" ;;
        diff) options="--quiet -q --help -h" ;;
        read) options="--port -p --ports --output -o --notes --quiet -q --help -h" ;;
        verify) options="--port -p --ports --quiet -q --help -h" ;;
        program) options="--port -p --ports --base --set --no-verify --backup --repeat --log --strict --quiet -q --help -h" ;;
        report) options="--output -o --mask --help -h" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == diff && $cur == port:* ]]; then
        COMPREPLY=($(compgen -P port: -f -- "${cur#port:}"))
    elif [[ $command != read && $command != ports ]]; then
        COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
    fi
}
complete -o filenames -F _velotar_cli velotar-cli
